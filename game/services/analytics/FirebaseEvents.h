#pragma once
// The analytics sender: starts the analytics back end and the crash reporter one second
// after its first frame and gives the game a failure-proof way to report what the player
// does. Every sending wrapper does nothing unless isFirebaseInit holds success, which it
// does from the start; the direct events (level start, level end, "Interstitial") skip
// that guard. No exception from a back end reaches a caller. Once the start-up has been
// tried, successful or not, the remote configuration's fetch starts.
//
// Single instance, created in the splash scene and kept across loads; a later copy
// removes its own object. The crash reporter's user id is a random install id kept in
// the preferences under "installId", never a device identifier.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "game/services/AnalyticsService.h"

namespace glassfire {

class AnalyticsSink;
class CrashReporter;

class FirebaseEvents : public gf::Component, public AnalyticsService {
public:
    static constexpr int kInitSuccess = 0;

    static gf::Ref<FirebaseEvents> instance;

    int isFirebaseInit = kInitSuccess;  // the dependency check's result; other values stop the wrappers

    void LogFirebaseEvent(const std::string& _log, const std::string& paramname, const std::string& value) override;
    void LogFirebaseEvent2(const std::string& _log, const std::string& paramname, double value) override;
    void LogMulFirebaseEvent(const std::string& _log, const std::vector<AnalyticsParameter>& _parameters) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SetCrashKey(const std::string& _name, const std::string& _value) override;
    void SendCustomException(const std::exception& ex) override;
    void LogLevelStart(const std::string& levelValue) override;
    void LogLevelEnd(const std::string& levelValue) override;
    void LogInterstitial(const std::string& place) override;

    // The install id, made and stored on first use.
    const std::string& InstallId();

    static void Reflect(gf::TypeBuilder<FirebaseEvents>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    gf::Sequence Initialise();
    void OnDependencies(int status);
    void StartRemoteFetch();
    // Sends through the back end; a throw is reported to the crash reporter when `report`.
    void Send(const std::string& name, const std::vector<AnalyticsParameter>& parameters, bool report);
    void ReportFailure(const std::exception& ex);
    bool Guarded() const { return isFirebaseInit == kInitSuccess; }

    AnalyticsSink* sink_ = nullptr;
    CrashReporter* crashes_ = nullptr;
    std::string installId_;
    gf::SequenceHandle initialise_;
};

}  // namespace glassfire
