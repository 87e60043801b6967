#pragma once
// The store's confirmation dialog on the desktop: while it exists it is the desktop
// purchase service's confirmer. Confirm reports the purchase, Cancel declines it.
#include "game/services/QuestionDialog.h"

namespace glassfire {

class PurchaseDialog : public QuestionDialog {
public:
    PurchaseDialog() : QuestionDialog("PurchaseDialog", "purchase") {}

    static void Reflect(gf::TypeBuilder<PurchaseDialog>& t) { ReflectQuestion(t); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace glassfire
