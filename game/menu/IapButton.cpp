/*
 * Hands a press to the purchase service with two values that the scene sets through Reflect.
 */
#include "game/menu/IapButton.h"

#include "game/services/Purchases.h"

namespace glassfire {

void IapButton::Reflect(gf::TypeBuilder<IapButton>& t) {
    t.Field("code", &IapButton::code).Field("product", &IapButton::product).Op("Buy", &IapButton::Buy);
}

void IapButton::Buy() { PurchaseService::Get().Buy(code, product); }

}  // namespace glassfire
