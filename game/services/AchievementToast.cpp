/*
 * Shows messages one at a time through a queue and a single running sequence. Show appends the
 * text and starts ShowQueued if it is not already running; the sequence takes texts from the front
 * and hides the panel at the end.
 */
#include "game/services/AchievementToast.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/DesktopGamesPlatform.h"

namespace glassfire {

void AchievementToast::Reflect(gf::TypeBuilder<AchievementToast>& t) {
    t.Field("panel", &AchievementToast::panel).Field("messageTxt", &AchievementToast::messageTxt).Op("Show", &AchievementToast::Show);
}

void AchievementToast::OnCreate() {
    DesktopGames().toaster.Set([self = gf::Ref<AchievementToast>(this)](const std::string& text) {
        if (self) self->Show(text);
    }, &gameObject());
}

void AchievementToast::Show(const std::string& text) {
    if (!panel || !messageTxt) {
        gf::log::Error("{}: AchievementToast needs panel and messageTxt to show \"{}\"", gameObject().path(), text);
        return;
    }
    queued_.push_back(text);
    // A second sequence would overwrite the message on screen; a text that arrives during the wait
    // is picked up by the running loop.
    if (!shows_.running()) shows_ = StartSequence(ShowQueued());
}

gf::Sequence AchievementToast::ShowQueued() {
    // The references are tested again after every wait, as either object may be gone by then.
    while (!queued_.empty() && panel && messageTxt) {
        messageTxt->text = queued_.front();
        queued_.pop_front();
        panel->SetActive(true);
        co_await gf::WaitRealtime(kShowSeconds);
    }
    if (panel) panel->SetActive(false);
}

}  // namespace glassfire
