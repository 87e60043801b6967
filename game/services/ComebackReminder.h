#pragma once
// The come-back reminder: due 24 hours after the last daily-reward claim (24 hours after
// the start when nothing was ever claimed). When it falls due while the game runs it goes
// to the desktop's notifications; without them it is one log line and the game's own
// notice. One instance for the run, kept across loads; a later copy removes its object.
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "game/services/RewardTime.h"

namespace glassfire {

class GameEvent;
class StringVariable;

class ComebackReminder : public gf::Component {
public:
    static constexpr const char* kText = "Its time Shoot some bottles";
    static gf::Ref<ComebackReminder> _instance;

    std::string title = "Glassfire";
    StringVariable* infomsg = nullptr;  // the in-game notice's text
    GameEvent* noticeEvent = nullptr;   // shows that notice

    // Replaces the pending reminder; claimedAt is a wall-clock instant.
    void ScheduleAfterClaim(RewardInstant claimedAt);
    const std::optional<RewardInstant>& due() const { return due_; }

    static void Reflect(gf::TypeBuilder<ComebackReminder>& t);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Remind();

    std::optional<RewardInstant> due_;
};

}  // namespace glassfire
