/*
 * Holds one pending instant, due_, and compares it with the wall clock on each update. It is set
 * from the stored claim when the component is created and replaced through ScheduleAfterClaim when
 * DailyRewards stores a new claim; Remind clears it, so a claim leads to one reminder at most.
 */
#include "game/services/ComebackReminder.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/KeptAcrossLoads.h"
#include "engine/scene/World.h"
#include "game/services/DailyRewards.h"
#include "game/services/DeviceService.h"
#include "game/services/LocalNotifications.h"
#include "game/state/GameEvent.h"
#include "game/state/StringVariable.h"

namespace glassfire {
namespace {

constexpr std::chrono::hours kDelay{24};

}  // namespace

gf::Ref<ComebackReminder> ComebackReminder::_instance;

void ComebackReminder::Reflect(gf::TypeBuilder<ComebackReminder>& t) {
    t.Field("title", &ComebackReminder::title)
        .Field("infomsg", &ComebackReminder::infomsg)
        .Field("noticeEvent", &ComebackReminder::noticeEvent);
}

void ComebackReminder::OnCreate() {
    if (!gf::KeepAcrossLoads(*this, _instance)) return;
    // The stored claim moment carries the test offset; the reminder runs on the wall clock.
    gf::Preferences& prefs = gf::Preferences::Instance();
    // A stored text that cannot be parsed counts as no claim, so the 24 hours then run from now.
    const std::optional<RewardInstant> claimed = ParseRoundTrip(prefs.GetString(DailyRewards::GetLastRewardTimeKey()));
    const RewardInstant now = DeviceService::Get().UtcNow();
    if (!claimed) {
        due_ = now + kDelay;
        return;
    }
    // With a DebugTime of 5, a claim stored as 15:00 was made at 10:00, so the reminder falls due
    // at 10:00 the next day.
    ScheduleAfterClaim(*claimed - std::chrono::hours(prefs.GetInt(DailyRewards::GetDebugTimeKey(), 0)));
    if (due_ && *due_ <= now) {
        gf::log::Info("reminder: the next daily reward is due already; no reminder now");
        due_.reset();
    }
}

void ComebackReminder::OnDestroy() {
    // A later copy is destroyed as well and must leave the kept instance registered.
    if (_instance.get() == this) _instance.reset();
}

void ComebackReminder::ScheduleAfterClaim(RewardInstant claimedAt) { due_ = claimedAt + kDelay; }

void ComebackReminder::OnUpdate() {
    if (due_ && DeviceService::Get().UtcNow() >= *due_) Remind();
}

void ComebackReminder::Remind() {
    // Cleared before sending, whatever the outcome: otherwise OnUpdate would remind again on the
    // next frame.
    due_.reset();
    if (LocalNotifications::Get().Notify(title, kText)) {
        gf::log::Info("reminder: \"{}\" sent to the desktop", kText);
        return;
    }
    gf::log::Info("reminder: no desktop notifications; \"{}\" shown in the game", kText);
    if (infomsg) infomsg->SetValue(kText);
    if (noticeEvent) noticeEvent->Raise();
    else gf::log::Error("{}: ComebackReminder.noticeEvent is not set; the reminder is not shown", gameObject().path());
}

}  // namespace glassfire
