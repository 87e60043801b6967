#pragma once
// The analytics sender as the rest of the game sees it: events with one text parameter,
// user properties and the level-end event. The live sender offers itself with Provide;
// without one, Get answers with a null sender that sends nothing.
//
// Callers that skip the call when no sender exists use Live(); callers that expect the
// sender to exist use Get().
#include <string>

namespace gf {
class Object;
}

namespace glassfire {

// Our names for the level-end event and its level parameter.
inline constexpr const char* kLevelEndEvent = "level_end";
inline constexpr const char* kLevelParameter = "level";

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // kLevelEndEvent with kLevelParameter = levelValue; sent even while the sender's
    // own start-up has not succeeded.
    virtual void LogLevelEnd(const std::string& levelValue) = 0;

    static AnalyticsService* Live();
    static AnalyticsService& Get();
    // owner: the scene object whose deletion ends the service (nullptr: until Withdraw).
    static void Provide(AnalyticsService* service, const gf::Object* owner = nullptr);
    static void Withdraw(const AnalyticsService* service);
};

class NullAnalyticsService final : public AnalyticsService {
public:
    void LogEvent(const std::string&, const std::string&, const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void LogLevelEnd(const std::string&) override {}
};

// "Level_" followed by the level number: the level value of every level event.
std::string LevelValue(int levelNumber);

// A funnel event: "Funnel_" + word, with the parameter "Scene" + the build index of the
// active scene and the value word ("Pausebtn" sends Funnel_Pausebtn, Scene2 = Pausebtn).
void LogFunnel(AnalyticsService& analytics, int sceneBuildIndex, const std::string& word);

}  // namespace glassfire
