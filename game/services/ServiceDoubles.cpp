/*
 * Writes ad and analytics calls as lines of text, and plays a rewarded video in two steps:
 * ShowRewardedVideo opens it, and FinishVideo pays the reward type pending at that moment. Payment
 * takes the same route as in AdsManager_Mediation, RecordPaid and then the channels, so listeners
 * can be tested without an ad network. The fixed device keeps only the addresses it accepts.
 */
#include "game/services/ServiceDoubles.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/services/DesktopDevice.h"

namespace glassfire {

void AdsDouble::ShowRewardedVideo() {
    calls.push_back(std::string("ShowRewardedVideo ") + RewardTypeName(_rewardtypenow));
    // With videoReady cleared the request is still recorded, but no video opens and FinishVideo
    // returns false.
    videoShowing_ = videoReady;
}

bool AdsDouble::FinishVideo() {
    if (!videoShowing_) return false;
    // Cleared before the channels are raised, so a listener that asks for another video keeps its
    // new showing state, and a second FinishVideo pays nothing.
    videoShowing_ = false;
    RecordPaid(_rewardtypenow);
    channels.Raise(_rewardtypenow);
    return true;
}

namespace {
// Text passes through unchanged and a number is formatted, so 2.5 becomes "2.5".
std::string ValueText(const std::variant<std::string, double>& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return fmt::format("{}", std::get<double>(value));
}
}  // namespace

void AnalyticsRecorder::LogFirebaseEvent(const std::string& _log, const std::string& paramname, const std::string& value) {
    calls.push_back("event " + _log + " " + paramname + "=" + value);
}
void AnalyticsRecorder::LogFirebaseEvent2(const std::string& _log, const std::string& paramname, double value) {
    calls.push_back(fmt::format("number {} {}={}", _log, paramname, value));
}
// Parameters keep the caller's order; an empty list leaves just "events" and the name.
void AnalyticsRecorder::LogMulFirebaseEvent(const std::string& _log, const std::vector<AnalyticsParameter>& _parameters) {
    std::string line = "events " + _log;
    for (const AnalyticsParameter& p : _parameters) line += " " + p.name + "=" + ValueText(p.value);
    calls.push_back(line);
}
void AnalyticsRecorder::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    calls.push_back("property " + propertyName + "=" + propertyValue);
}
void AnalyticsRecorder::SetCrashKey(const std::string& _name, const std::string& _value) {
    calls.push_back("key " + _name + "=" + _value);
}
void AnalyticsRecorder::SendCustomException(const std::exception& ex) { calls.push_back(std::string("exception ") + ex.what()); }
void AnalyticsRecorder::LogLevelStart(const std::string& levelValue) { calls.push_back(std::string(kLevelStartEvent) + " " + levelValue); }
void AnalyticsRecorder::LogLevelEnd(const std::string& levelValue) { calls.push_back(std::string(kLevelEndEvent) + " " + levelValue); }
void AnalyticsRecorder::LogInterstitial(const std::string& place) { calls.push_back("Interstitial " + place); }

bool FixedDevice::OpenURL(const std::string& url) {
    // A refused address is logged and kept out of `opened`.
    if (!IsWebAddress(url)) {
        gf::log::Error("device: '{}' is not an http or https address; not opened", url);
        return false;
    }
    opened.push_back(url);
    return true;
}

std::string FixedDevice::ApplicationId() { return kApplicationId; }

// Asks a temporary desktop device, so tests see the address that device gives.
std::string FixedDevice::StorePageAddress() { return DesktopDevice().StorePageAddress(); }

}  // namespace glassfire
