/*
 * Polls the save problem each frame and retries Notify until it returns true, then stays quiet
 * until the problem clears.
 */
#include "game/menu/SaveProblemNotice.h"

#include "engine/platform/Preferences.h"
#include "game/menu/infoManager.h"

namespace glassfire {

void SaveProblemNotice::OnFrameEnd(gf::World&) {
    if (gf::Preferences::Instance().saveProblem().empty()) {
        shown_ = false;
        return;
    }
    if (!shown_) shown_ = infoManager::Notify(kSaveProblemText);
}

}  // namespace glassfire
