#pragma once
// One cell of the daily-reward window: the day, its prize and a background coloured by
// the day's state.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "game/services/Reward.h"

namespace gf {
class Image;
class Text;
}  // namespace gf

namespace glassfire {

enum class DailyRewardState : std::int32_t { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

class DailyRewardUI : public gf::Component {
public:
    bool showRewardName = false;  // a coins-only prize shows its unit too
    gf::Ref<gf::Text> textDay;
    gf::Ref<gf::Text> textReward;
    gf::Ref<gf::Image> imageRewardBackground;
    gf::Ref<gf::Image> imageReward;
    glm::vec4 colorClaim{1.0f};  // background of the claimable and the claimed days
    std::int32_t day = 0;        // 1-based
    Reward reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

    void Initialize();
    void Refresh();

    static void Reflect(gf::TypeBuilder<DailyRewardUI>& t);

protected:
    void OnCreate() override;

private:
    glm::vec4 colorUnclaimed_{1.0f};  // imageReward's colour when the cell was made
};

}  // namespace glassfire
