#pragma once
// Stand-ins for the services in tests and driven runs: each records what it was asked,
// in order, as one line per call ("ShowCommonInterstitial Pausebtn"), and answers as the
// test sets it up. Provide one, run the scene, read `calls`.
#include <string>
#include <vector>

#include "game/services/AdsRewards.h"
#include "game/services/AdsService.h"
#include "game/services/AnalyticsService.h"
#include "game/services/DeviceService.h"
#include "game/services/GamesService.h"

namespace glassfire {

// An ads manager whose rewarded video is ready (unless videoReady is cleared) and pays
// when the test says the video was watched to its end.
class AdsDouble final : public AdsService {
public:
    std::vector<std::string> calls;
    AdsRewardChannels channels;
    bool videoReady = true;

    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ShowCommonInterstitial(const std::string& place) override { calls.push_back("ShowCommonInterstitial " + place); }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    void ShowInterstitial2() override { calls.push_back("ShowInterstitial2"); }
    void ShowInterstitialExit() override { calls.push_back("ShowInterstitialExit"); }
    void showLaunchInt() override { calls.push_back("showLaunchInt"); }
    void ShowRewardedVideo() override;
    bool RewardedVideoReady() const override { return videoReady; }

    // The video shown last was watched to its end: raises the pending reward's channels.
    // False when no video is showing.
    bool FinishVideo();

private:
    bool videoShowing_ = false;
};

// Records every call as one line: "event name parameter=value", "number name parameter=3",
// "events name a=1 b=x", "property name=value", "key name=value", "exception what",
// "level_start value", "level_end value", "Interstitial place".
class AnalyticsRecorder final : public AnalyticsService {
public:
    std::vector<std::string> calls;

    void LogFirebaseEvent(const std::string& _log, const std::string& paramname, const std::string& value) override;
    void LogFirebaseEvent2(const std::string& _log, const std::string& paramname, double value) override;
    void LogMulFirebaseEvent(const std::string& _log, const std::vector<AnalyticsParameter>& _parameters) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SetCrashKey(const std::string& _name, const std::string& _value) override;
    void SendCustomException(const std::exception& ex) override;
    void LogLevelStart(const std::string& levelValue) override;
    void LogLevelEnd(const std::string& levelValue) override;
    void LogInterstitial(const std::string& place) override;
};

class GamesRecorder final : public GamesService {
public:
    std::vector<std::string> achievements;
    std::vector<std::string> cloudTexts;
    bool signedIn = false;

    void callAchievement(const std::string& id) override { achievements.push_back(id); }
    void SaveToCloud(const std::string& data) override { cloudTexts.push_back(data); }
    bool IsAuthenticated() const override { return signedIn; }
};

// A device with a set connection, day and clock, that records the addresses it was asked
// to open.
class FixedDevice final : public DeviceService {
public:
    bool online = true;
    int dayOfYear = 1;
    std::chrono::system_clock::time_point utcNow{};  // the test moves it
    int localOffset = 0;                             // seconds east of UTC
    std::vector<std::string> opened;

    bool InternetReachable() override { return online; }
    bool OpenURL(const std::string& url) override;
    std::string ApplicationId() override;
    std::string StorePageAddress() override;
    int UtcDayOfYear() override { return dayOfYear; }
    std::chrono::system_clock::time_point UtcNow() override { return utcNow; }
    int LocalOffsetSeconds(std::chrono::system_clock::time_point) override { return localOffset; }
};

}  // namespace glassfire
