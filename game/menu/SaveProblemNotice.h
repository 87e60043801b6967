#pragma once
// Tells the player when progress stops reaching the disk (a full disk, a data file that
// cannot be read), so a failed save never looks like a saved win. Checked after each
// frame's preferences flush; shown on the notice popup once per spell of trouble, as soon
// as a popup is there to show it.
#include "engine/scene/System.h"

namespace glassfire {

inline constexpr const char* kSaveProblemText = "Progress could not be saved";

class SaveProblemNotice final : public gf::System {
public:
    void OnFrameEnd(gf::World& world) override;

private:
    bool shown_ = false;  // for the trouble going on now
};

}  // namespace glassfire
