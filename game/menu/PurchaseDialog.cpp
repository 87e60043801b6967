#include "game/menu/PurchaseDialog.h"

#include "game/services/Purchases.h"

namespace glassfire {

void PurchaseDialog::OnCreate() {
    DesktopStore().SetConfirmer(
        [self = gf::Ref<PurchaseDialog>(this)](const std::string& question, std::function<void(bool)> answer) {
            if (self) self->Ask(question, std::move(answer));
        },
        &gameObject());
}

void PurchaseDialog::OnDestroy() {
    QuestionDialog::OnDestroy();  // a question left open is declined with the dialog
    DesktopStore().ClearConfirmer();
}

}  // namespace glassfire
