#pragma once
// A store product's button: Buy asks the purchase service for its code; the finished
// purchase reaches the menu controller's onIapSucess.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class IapButton : public gf::Component {
public:
    std::int32_t code = 1;  // purchase code, 1..5
    std::string product;    // what the confirmation asks about ("1000 coins")

    void Buy();

    static void Reflect(gf::TypeBuilder<IapButton>& t);
};

}  // namespace glassfire
