#pragma once
// A notice in the popup from the menu or the loading screen: the text goes into the shared
// notice text and the channel that the popup listens to is raised (infoManager.Message).
#include <string>

namespace glassfire {

class GameEvent;
class StringVariable;

// owner names the caller for the log when infomsg or noticeEvent is missing (nothing shown).
void RaiseNotice(StringVariable* infomsg, GameEvent* noticeEvent, const std::string& text, const std::string& owner);

}  // namespace glassfire
