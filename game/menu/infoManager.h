#pragma once
// The notice popup: a short text shown with the popup's animation ("500 Coins Added",
// "Insufficient Coins", "No internet connection", or a text another part wrote into
// infomsg first). A new notice replaces the text of the one showing and restarts the
// animation.
//
// It lives in the splash scene and is kept across loads from its first frame; a second
// copy (a scene that also has one) removes its own object, so a notice never shows twice.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"

namespace glassfire {

class StringVariable;

class infoManager : public gf::Component {
public:
    gf::Ref<gf::Text> infolabel;       // the popup's text
    StringVariable* infomsg = nullptr;  // the text of the daily and doubled notices
    gf::Ref<gf::Animation> popup;      // shows and hides the popup

    void CoinsAdded();
    void NoCoinsinfo();
    void DailyClaimed();
    void DailyDoubledClaimed();
    void DoubledClaimed();
    void nonetinfo();  // an ad could not load for want of a connection
    void Message();  // any other notice: the text of infomsg

    // Shows `text` on the live popup; false when there is none yet.
    static bool Notify(const std::string& text);

    static void Reflect(gf::TypeBuilder<infoManager>& t);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Show(const std::string& text);
    void ShowMessage(const char* operation);

    static gf::Ref<infoManager> live_;
};

}  // namespace glassfire
