/*
 * Carries the game's events, user properties and caught exceptions to the back ends that
 * ServiceBackends holds. OnCreate picks up the back ends, OnStart runs Initialise, and after a
 * short wait the dependency check leads to OnDependencies, which switches collection on. The
 * remote settings fetch starts on each of these paths, with or without analytics. Event calls meet
 * in Send, and failures go to ReportFailure, so an analytics error does not reach the game code
 * that logged the event.
 */
#include "game/services/analytics/FirebaseEvents.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <random>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/KeptAcrossLoads.h"
#include "engine/scene/World.h"
#include "game/services/ServiceBackends.h"
#include "game/services/remote/FirebaseRemoteConfiguration.h"

namespace glassfire {
namespace {

constexpr double kStartDelay = 1.0;  // seconds after the first frame
constexpr const char* kInstallIdKey = "installId";
constexpr const char* kInterstitialEvent = "Interstitial";

// Four numbers of eight hex digits each make 32 characters. The zero padding keeps that length:
// 0x2a becomes "0000002a".
std::string NewInstallId() {
    std::random_device entropy;
    std::string id;
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", entropy());
    return id;
}

// typeid on the reference gives the thrown object's real class, not std::exception. The demangled
// text is allocated with malloc, hence std::free; "St13runtime_error" becomes
// "std::runtime_error". If demangling fails, the raw name is used.
std::string ExceptionTypeName(const std::exception& ex) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(ex).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(ex).name();
}

}  // namespace

gf::Ref<FirebaseEvents> FirebaseEvents::instance;

void FirebaseEvents::Reflect(gf::TypeBuilder<FirebaseEvents>& t) { t.Field("isFirebaseInit", &FirebaseEvents::isFirebaseInit); }

void FirebaseEvents::OnCreate() {
    // A component that is not the kept one stops here, without back ends and without being
    // provided as the service; OnStart makes the same distinction.
    if (!gf::KeepAcrossLoads(*this, instance)) return;
    ServiceBackends& backends = ServiceBackends::Of(world());
    sink_ = backends.analytics.get();
    crashes_ = backends.crashes.get();
    if (!sink_) gf::log::Warn("{}: no analytics back end; events are not sent in this run", gameObject().path());
    if (!crashes_) gf::log::Warn("{}: no crash reporter; crashes are not reported in this run", gameObject().path());
    AnalyticsService::Provide(this, &gameObject());
}

void FirebaseEvents::OnStart() {
    if (instance.get() != this) return;
    initialise_.Stop();
    initialise_ = StartSequence(Initialise());
}

void FirebaseEvents::OnDestroy() {
    AnalyticsService::Withdraw(this);
    // Only the kept instance clears the pointer, so destroying a duplicate leaves the real one
    // reachable.
    if (instance.get() == this) instance.reset();
}

gf::Sequence FirebaseEvents::Initialise() {
    co_await gf::Wait(kStartDelay);
    if (!sink_) {
        StartRemoteFetch();
        co_return;
    }
    // The check may answer later, when this component is already gone; the reference is then empty
    // and the answer is dropped.
    gf::Ref<FirebaseEvents> self(this);
    sink_->CheckDependencies([self](int status) {
        if (self) self->OnDependencies(status);
    });
}

// isFirebaseInit takes the status in both cases. A failure is logged by name and leaves the
// collection switches untouched, yet the settings are still fetched.
void FirebaseEvents::OnDependencies(int status) {
    if (status != kInitSuccess) {
        gf::log::Error("analytics: could not resolve the back end's dependencies: {}", sink_->StatusName(status));
        isFirebaseInit = status;
        StartRemoteFetch();
        return;
    }
    sink_->SetCollectionEnabled(true);
    isFirebaseInit = kInitSuccess;
    StartRemoteFetch();
    if (crashes_) crashes_->SetCollectionEnabled(true);
}

void FirebaseEvents::StartRemoteFetch() {
    // The settings do not depend on analytics: the fetch starts either way.
    if (FirebaseRemoteConfiguration* remote = FirebaseRemoteConfiguration::instance.get()) remote->FetchLibrary();
    else gf::log::Warn("analytics: no remote configuration to fetch; its local defaults stay");
}

// Looked up once and then kept in installId_. An id is made and stored only when the preferences
// hold none, so later runs find the same one.
const std::string& FirebaseEvents::InstallId() {
    if (!installId_.empty()) return installId_;
    gf::Preferences& prefs = gf::Preferences::Instance();
    installId_ = prefs.GetString(kInstallIdKey);
    if (installId_.empty()) {
        installId_ = NewInstallId();
        prefs.SetString(kInstallIdKey, installId_);
    }
    return installId_;
}

// Without a back end the event is dropped. With report false, a failure is swallowed with no
// trace; otherwise it goes to the crash reporter.
void FirebaseEvents::Send(const std::string& name, const std::vector<AnalyticsParameter>& parameters, bool report) {
    if (!sink_) return;
    try {
        sink_->LogEvent(name, parameters);
    } catch (const std::exception& ex) {
        if (report) ReportFailure(ex);
    } catch (...) {
        if (report) ReportFailure(std::runtime_error("an exception of unknown type"));
    }
}

void FirebaseEvents::ReportFailure(const std::exception& ex) {
    if (!crashes_) {
        gf::log::Error("analytics: {} (no crash reporter to tell)", ex.what());
        return;
    }
    // The reporter may throw as well. That is only logged, since reporting it again would lead
    // straight back here.
    try {
        crashes_->ReportException(ExceptionTypeName(ex), ex.what());
        crashes_->SetUserId(InstallId());
    } catch (const std::exception& again) {
        gf::log::Error("crash reporter: could not report '{}': {}", ex.what(), again.what());
    }
}

void FirebaseEvents::LogFirebaseEvent(const std::string& _log, const std::string& paramname, const std::string& value) {
    if (Guarded()) Send(_log, {{paramname, value}}, true);
}

// The value travels as a double rather than as text, so the back end can keep it a number.
void FirebaseEvents::LogFirebaseEvent2(const std::string& _log, const std::string& paramname, double value) {
    if (Guarded()) Send(_log, {{paramname, value}}, true);
}

// The one event call that passes false: failures here are not reported.
void FirebaseEvents::LogMulFirebaseEvent(const std::string& _log, const std::vector<AnalyticsParameter>& _parameters) {
    if (Guarded()) Send(_log, _parameters, false);
}

void FirebaseEvents::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    if (!Guarded() || !sink_) return;
    try {
        sink_->SetUserProperty(propertyName, propertyValue);
    } catch (const std::exception& ex) {
        ReportFailure(ex);
    }
}

// A refused name, such as an empty one or one over 64 bytes in CrashLog, costs only that key; the
// caller goes on.
void FirebaseEvents::SetCrashKey(const std::string& _name, const std::string& _value) {
    if (!crashes_) return;
    try {
        crashes_->SetCustomKey(_name, _value);
    } catch (const std::exception& ex) {
        gf::log::Error("crash reporter: the key '{}' was refused: {}", _name, ex.what());
    }
}

void FirebaseEvents::SendCustomException(const std::exception& ex) {
    gf::log::Error("caught: {}", ex.what());
    ReportFailure(ex);
}

// The level and interstitial events go to Send directly, so unlike the calls above they do not
// depend on Guarded().
void FirebaseEvents::LogLevelStart(const std::string& levelValue) { Send(kLevelStartEvent, {{kLevelParameter, levelValue}}, true); }
void FirebaseEvents::LogLevelEnd(const std::string& levelValue) { Send(kLevelEndEvent, {{kLevelParameter, levelValue}}, true); }
// The place is sent under kLevelParameter, the same key that carries the level in the two events
// above.
void FirebaseEvents::LogInterstitial(const std::string& place) { Send(kInterstitialEvent, {{kLevelParameter, place}}, true); }

}  // namespace glassfire
