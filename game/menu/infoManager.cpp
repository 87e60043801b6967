/*
 * Puts short notices on one popup. The fixed texts go straight to Show, while ShowMessage passes
 * on what infomsg holds at the moment of the call, so infomsg has to be written first. Both routes
 * end in Show, which sets the label and plays the animation. Notify is the static way in and finds
 * the popup through live_.
 */
#include "game/menu/infoManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/KeptAcrossLoads.h"
#include "engine/scene/World.h"
#include "game/state/StringVariable.h"

namespace glassfire {

gf::Ref<infoManager> infoManager::live_;

void infoManager::Reflect(gf::TypeBuilder<infoManager>& t) {
    t.Field("infolabel", &infoManager::infolabel)
        .Field("infomsg", &infoManager::infomsg)
        .Field("popup", &infoManager::popup)
        .Op("CoinsAdded", &infoManager::CoinsAdded)
        .Op("NoCoinsinfo", &infoManager::NoCoinsinfo)
        .Op("DailyClaimed", &infoManager::DailyClaimed)
        .Op("DailyDoubledClaimed", &infoManager::DailyDoubledClaimed)
        .Op("DoubledClaimed", &infoManager::DoubledClaimed)
        .Op("Message", &infoManager::Message)
        .Op("nonetinfo", &infoManager::nonetinfo);
}

void infoManager::OnStart() {
    gf::KeepAcrossLoads(*this, live_);
}

void infoManager::OnDestroy() {
    // A duplicate being destroyed must leave live_ alone, or Notify would return false while the
    // kept popup still exists.
    if (live_.get() == this) live_.reset();
}

void infoManager::CoinsAdded() { Show("500 Coins Added"); }
void infoManager::NoCoinsinfo() { Show("Insufficient Coins"); }
void infoManager::nonetinfo() { Show("No internet connection"); }
void infoManager::DailyClaimed() { ShowMessage("DailyClaimed"); }
void infoManager::DailyDoubledClaimed() { ShowMessage("DailyDoubledClaimed"); }
void infoManager::DoubledClaimed() { ShowMessage("DoubledClaimed"); }
void infoManager::Message() { ShowMessage("Message"); }

bool infoManager::Notify(const std::string& text) {
    if (!live_) return false;
    // The true below means a live popup was found; Show may still log and return when it lacks a
    // label or an animation.
    live_->Show(text);
    return true;
}

void infoManager::ShowMessage(const char* operation) {
    if (!infomsg) {
        gf::log::Error("{}: infoManager.infomsg is not set; {} shows no notice", gameObject().path(), operation);
        return;
    }
    Show(infomsg->value);
}

void infoManager::Show(const std::string& text) {
    // Both are checked before either is touched, so the text never changes without the animation
    // playing.
    if (!infolabel || !popup) {
        gf::log::Error("{}: infoManager needs infolabel and popup to show \"{}\"", gameObject().path(), text);
        return;
    }
    infolabel->text = text;
    popup->Play();
}

}  // namespace glassfire
