/*
 * Publishes a notice in two steps, shared text first and event second, after checking both assets
 * so that neither step runs alone.
 */
#include "game/menu/Notice.h"

#include "engine/core/Log.h"
#include "game/state/GameEvent.h"
#include "game/state/StringVariable.h"

namespace glassfire {

void RaiseNotice(StringVariable* infomsg, GameEvent* noticeEvent, const std::string& text, const std::string& owner) {
    if (!infomsg || !noticeEvent) {
        gf::log::Error("{}.{} is not set; the notice \"{}\" is not shown", owner, infomsg ? "NoticeEvent" : "infomsg", text);
        return;
    }
    // Set before Raise, so a listener that reads the text finds the new one.
    infomsg->SetValue(text);
    noticeEvent->Raise();
}

}  // namespace glassfire
