#include "game/menu/PurchaseDialog.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/Purchases.h"

namespace glassfire {

void PurchaseDialog::Reflect(gf::TypeBuilder<PurchaseDialog>& t) {
    t.Field("panel", &PurchaseDialog::panel)
        .Field("messageTxt", &PurchaseDialog::messageTxt)
        .Op("Confirm", &PurchaseDialog::Confirm)
        .Op("Cancel", &PurchaseDialog::Cancel);
}

void PurchaseDialog::OnCreate() {
    DesktopStore().SetConfirmer(
        [self = gf::Ref<PurchaseDialog>(this)](const std::string& question, std::function<void(bool)> answer) {
            if (self) self->Ask(question, std::move(answer));
        },
        &gameObject());
}

void PurchaseDialog::OnDestroy() {
    // A question left open is declined with the dialog.
    if (answer_) Close(false);
    DesktopStore().ClearConfirmer();
}

void PurchaseDialog::Ask(const std::string& question, std::function<void(bool)> answer) {
    answer_ = std::move(answer);
    if (messageTxt) messageTxt->text = question;
    else gf::log::Error("{}: PurchaseDialog.messageTxt is not set; the question is not shown", gameObject().path());
    if (panel) panel->SetActive(true);
    else gf::log::Error("{}: PurchaseDialog.panel is not set; the dialog cannot show", gameObject().path());
}

void PurchaseDialog::Confirm() { Close(true); }
void PurchaseDialog::Cancel() { Close(false); }

void PurchaseDialog::Close(bool confirmed) {
    if (panel) panel->SetActive(false);
    std::function<void(bool)> answer = std::move(answer_);
    answer_ = nullptr;
    if (answer) answer(confirmed);
    else gf::log::Warn("{}: PurchaseDialog: no purchase waits for an answer", gameObject().path());
}

}  // namespace glassfire
