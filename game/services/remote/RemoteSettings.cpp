/*
 * Maps entries of the six remote documents to fields of the ads manager by means of two tables.
 * For each document ApplyRemoteDocuments runs the integers, the switches and then the late
 * integers, writing straight into the given ads manager. LocalDefaultDocuments builds its
 * documents from the same tables, so defaults and fetched text pass through the same parsing and
 * clamping.
 */
#include "game/services/remote/RemoteSettings.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/core/Log.h"
#include "game/services/ads/AdsManager_Mediation.h"

namespace glassfire {
namespace {

// The values index both kRemoteKeys and the document arrays, so their order must match: kFail is
// 2, and kRemoteKeys[2] is "AdsFailControl".
enum Doc { kRate = 0, kWin, kFail, kLaunch, kFromHome, kExtra };
using Ads = AdsManager_Mediation;
constexpr int kNoMax = std::numeric_limits<int>::max();

// A row applies only when document and key both match. "Ad_StartLevel" appears under kWin and
// kFail and sets a different field in each.
struct IntSetting {
    Doc doc;
    const char* key;
    // Without a default the field keeps the ads manager's own value until a document names the
    // key.
    const char* localDefault;  // nullptr: none
    std::int32_t Ads::*target;
    // Both bounds are inclusive.
    int min, max;
    bool latePass;  // applied after the document's switches
};

struct BoolSetting {
    Doc doc;
    const char* key;
    const char* localDefault;
    bool Ads::*target;
};

const IntSetting kIntSettings[] = {
    {kRate, "Days_Counter", "1", &Ads::days_counter, 0, kNoMax, false},
    {kRate, "Intial_Level_Counter", "5", &Ads::rateatlevel, 1, kNoMax, false},
    {kRate, "Next_Level_Counter", "5", &Ads::rateCounter, 0, kNoMax, false},
    {kWin, "Ad_StartLevel", "1", &Ads::Ad_StartLevel, 1, kNoMax, false},
    {kWin, "Ad_LevelWin_Counter", "1", &Ads::Ad_LevelWin_Counter, 0, kNoMax, false},
    {kFail, "Ad_StartLevel", "1", &Ads::Ad_StartLevel2, 1, kNoMax, false},
    {kFail, "Ad_LevelFail_Counter", "1", &Ads::Ad_LevelFail_Counter, 0, kNoMax, false},
    {kFail, "Ad_launchtime", nullptr, &Ads::Ads_launchtime, 0, 15, true},
};

const BoolSetting kBoolSettings[] = {
    {kRate, "RateUs_Active", "true", &Ads::rateusActive},
    {kRate, "crosspromo", "true", &Ads::Ads_freePop},
    {kWin, "Ads_At_LevelWin", "true", &Ads::Ads_At_LevelWin},
    {kFail, "Ads_At_LevelFail", "true", &Ads::Ads_At_LevelFail},
    {kLaunch, "Ads_At_launch", "true", &Ads::Ads_At_launch},
    {kFromHome, "Ads_fromHome", "true", &Ads::Ads_At_exit},
    {kExtra, "Ad_at_Settings", "false", &Ads::Ad_at_Settings},
    {kExtra, "Ad_at_gunselection", "false", &Ads::Ad_at_gunselection},
    {kExtra, "Ad_at_pause", "false", &Ads::Ad_at_pause},
    {kExtra, "Ad_at_controls", "false", &Ads::Ad_at_controls},
    {kExtra, "Ad_at_playbtn", "false", &Ads::Ad_at_playbtn},
    {kExtra, "Ad_at_levelBtn", "false", &Ads::Ad_at_levelBtn},
    {kExtra, "Ad_at_store", "false", &Ads::Ad_at_store},
    {kExtra, "Ad_at_revive", "false", &Ads::Ad_at_revive},
    {kExtra, "Ad_at_nextbtn", "false", &Ads::Ad_at_nextbtn},
    {kExtra, "DoubleReward_at_end", "true", &Ads::DoubleReward_at_end},
};

// from_chars accepts no leading space or plus sign and stops at the first character that does not
// fit, so ptr must have reached the end. "12" and "-3" pass; "12a", "1.5", " 3" and empty text
// fail.
bool ParseWhole(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

void ApplyInts(Doc doc, const RemoteProperty& document, bool latePass, Ads& ads) {
    for (const IntProperty& entry : document.IntProperties) {
        for (const IntSetting& s : kIntSettings) {
            if (s.doc != doc || s.latePass != latePass || entry._KeyString != s.key) continue;
            long long value = 0;
            // Values beyond 32 bits are skipped, not clamped: 3000000000 leaves the field as the
            // layer below set it.
            if (!ParseWhole(entry._intValue, value) || value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max()) {
                gf::log::Warn("remote configuration: {} \"{}\" is \"{}\", not a whole number; skipped",
                              kRemoteKeys[doc], s.key, entry._intValue);
                continue;
            }
            // A value that fits 32 bits is pulled into the row's range: 20 for "Ad_launchtime"
            // becomes 15, and -2 for "Ad_StartLevel" becomes 1. The bounds are ints, so the later
            // cast loses nothing.
            const long long clamped = std::clamp<long long>(value, s.min, s.max);
            if (clamped != value)
                gf::log::Warn("remote configuration: {} \"{}\" is {}, outside {} to {}; {} is used", kRemoteKeys[doc], s.key,
                              value, s.min, s.max == kNoMax ? "any" : std::to_string(s.max), clamped);
            ads.*s.target = std::int32_t(clamped);
        }
    }
}

void ApplyBools(Doc doc, const RemoteProperty& document, Ads& ads) {
    // Unlike a bad integer, other text is not skipped: "TRUE" or "1" switches the field off,
    // without a warning.
    for (const boolProperty& entry : document.BoolProperties)
        for (const BoolSetting& s : kBoolSettings)
            if (s.doc == doc && entry._KeyString == s.key) ads.*s.target = entry._boolValue == "true";
}

}  // namespace

void ApplyRemoteDocuments(const RemoteDocuments& documents, AdsManager_Mediation& ads) {
    // All six pointers must be set, as they are dereferenced without a test. For documents without
    // a late row the third step matches nothing.
    for (int d = kRate; d <= kExtra; ++d) {
        const Doc doc = Doc(d);
        ApplyInts(doc, *documents[d], false, ads);
        ApplyBools(doc, *documents[d], ads);
        ApplyInts(doc, *documents[d], true, ads);
    }
}

std::array<RemoteProperty, 6> LocalDefaultDocuments() {
    std::array<RemoteProperty, 6> docs;
    // The test for a default is needed because a std::string cannot be built from a null pointer.
    // The switches need none, as every row of their table has a text.
    for (const IntSetting& s : kIntSettings)
        if (s.localDefault) docs[s.doc].IntProperties.push_back({s.key, s.localDefault});
    for (const BoolSetting& s : kBoolSettings) docs[s.doc].BoolProperties.push_back({s.key, s.localDefault});
    return docs;
}

}  // namespace glassfire
