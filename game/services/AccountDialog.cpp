#include "game/services/AccountDialog.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/DesktopGamesPlatform.h"

namespace glassfire {

void AccountDialog::Reflect(gf::TypeBuilder<AccountDialog>& t) {
    t.Field("panel", &AccountDialog::panel)
        .Field("messageTxt", &AccountDialog::messageTxt)
        .Op("Confirm", &AccountDialog::Confirm)
        .Op("Cancel", &AccountDialog::Cancel);
}

void AccountDialog::OnCreate() {
    DesktopGames().asker.Set(
        [self = gf::Ref<AccountDialog>(this)](const std::string& question, std::function<void(bool)> answer) {
            if (self) self->Ask(question, std::move(answer));
        },
        &gameObject());
}

void AccountDialog::OnDestroy() {
    if (answer_) Close(false);  // a question left open is a cancel
}

void AccountDialog::Ask(const std::string& question, std::function<void(bool)> answer) {
    answer_ = std::move(answer);
    if (messageTxt) messageTxt->text = question;
    else gf::log::Error("{}: AccountDialog.messageTxt is not set; the question is not shown", gameObject().path());
    if (panel) panel->SetActive(true);
    else gf::log::Error("{}: AccountDialog.panel is not set; the dialog cannot show", gameObject().path());
}

void AccountDialog::Close(bool yes) {
    if (panel) panel->SetActive(false);
    std::function<void(bool)> answer = std::move(answer_);
    answer_ = nullptr;
    if (answer) answer(yes);
    else gf::log::Warn("{}: AccountDialog: no sign-in waits for an answer", gameObject().path());
}

}  // namespace glassfire
