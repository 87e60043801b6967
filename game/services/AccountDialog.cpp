/*
 * Registers a handler on creation that passes the desktop games platform's question and answer
 * callback to Ask, through a Ref tested first.
 */
#include "game/services/AccountDialog.h"

#include "game/services/DesktopGamesPlatform.h"

namespace glassfire {

void AccountDialog::OnCreate() {
    DesktopGames().asker.Set(
        [self = gf::Ref<AccountDialog>(this)](const std::string& question, std::function<void(bool)> answer) {
            if (self) self->Ask(question, std::move(answer));
        },
        &gameObject());
}

}  // namespace glassfire
