#pragma once
// The analytics sender as the rest of the game sees it: events with one text or one
// number parameter, events with several, user properties, crash-report keys and caught
// exceptions, and the three direct events that skip the sender's start-up guard. The
// live sender (FirebaseEvents) offers itself with Provide; without one, Get answers with
// a null sender that sends nothing.
//
// Callers that skip the call when no sender exists use Live(); callers that expect the
// sender to exist use Get().
#include <exception>
#include <string>
#include <variant>
#include <vector>

namespace gf {
class Object;
}

namespace glassfire {

// Our names for the level-start and level-end events and their level parameter.
inline constexpr const char* kLevelStartEvent = "level_start";
inline constexpr const char* kLevelEndEvent = "level_end";
inline constexpr const char* kLevelParameter = "level";

// One event parameter: text, or a number (counts and indexes are sent as numbers).
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void LogFirebaseEvent(const std::string& _log, const std::string& paramname, const std::string& value) = 0;
    virtual void LogFirebaseEvent2(const std::string& _log, const std::string& paramname, double value) = 0;
    virtual void LogMulFirebaseEvent(const std::string& _log, const std::vector<AnalyticsParameter>& _parameters) = 0;
    virtual void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) = 0;
    virtual void SetCrashKey(const std::string& _name, const std::string& _value) = 0;
    virtual void SendCustomException(const std::exception& ex) = 0;

    // Direct events: sent even while the sender's start-up has not succeeded.
    // kLevelStartEvent / kLevelEndEvent with kLevelParameter = levelValue ("Level_3").
    virtual void LogLevelStart(const std::string& levelValue) = 0;
    virtual void LogLevelEnd(const std::string& levelValue) = 0;
    // "Interstitial" with kLevelParameter = the placement ("atWin", "Pausebtn").
    virtual void LogInterstitial(const std::string& place) = 0;

    static AnalyticsService* Live();
    static AnalyticsService& Get();
    // owner: the scene object whose deletion ends the service (nullptr: until Withdraw).
    static void Provide(AnalyticsService* service, const gf::Object* owner = nullptr);
    static void Withdraw(const AnalyticsService* service);
};

class NullAnalyticsService final : public AnalyticsService {
public:
    void LogFirebaseEvent(const std::string&, const std::string&, const std::string&) override {}
    void LogFirebaseEvent2(const std::string&, const std::string&, double) override {}
    void LogMulFirebaseEvent(const std::string&, const std::vector<AnalyticsParameter>&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetCrashKey(const std::string&, const std::string&) override {}
    void SendCustomException(const std::exception&) override {}
    void LogLevelStart(const std::string&) override {}
    void LogLevelEnd(const std::string&) override {}
    void LogInterstitial(const std::string&) override {}
};

// "Level_" followed by the level number: the level value of every level event.
std::string LevelValue(int levelNumber);

// A funnel event: "Funnel_" + word, with the parameter "Scene" + the build index of the
// active scene and the value word ("Pausebtn" sends Funnel_Pausebtn, Scene2 = Pausebtn).
void LogFunnel(AnalyticsService& analytics, int sceneBuildIndex, const std::string& word);

}  // namespace glassfire
