#pragma once
// The desktop account's toast: each newly unlocked achievement shows for kShowSeconds
// of real time (paused levels included), one after another.
#include <deque>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {
class Text;
}

namespace glassfire {

class AchievementToast : public gf::Component {
public:
    static constexpr double kShowSeconds = 3.0;

    gf::Ref<gf::GameObject> panel;
    gf::Ref<gf::Text> messageTxt;

    void Show(const std::string& text);
    bool showing() const { return shows_.running(); }

    static void Reflect(gf::TypeBuilder<AchievementToast>& t);

protected:
    void OnCreate() override;

private:
    gf::Sequence ShowQueued();

    std::deque<std::string> queued_;
    gf::SequenceHandle shows_;
};

}  // namespace glassfire
