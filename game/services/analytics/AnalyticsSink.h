#pragma once
// The analytics back end that FirebaseEvents sends through: a dependency check, the
// collection switch, events and user properties. The desktop one writes the event log
// (EventLogSink); tests record.
#include <functional>
#include <string>
#include <vector>

#include "game/services/AnalyticsService.h"

namespace glassfire {

class AnalyticsSink {
public:
    // Dependency status 0: available; anything else: the back end cannot run.
    using CheckDone = std::function<void(int status)>;

    virtual ~AnalyticsSink() = default;
    // Calls done once, now or later, on the main thread.
    virtual void CheckDependencies(CheckDone done) = 0;
    // The status's name for the log ("unavailable").
    virtual std::string StatusName(int status) const = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    // May throw; the caller catches.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

// The crash reporter: caught exceptions, the user they happened to, custom keys, and
// (once collection is on) the fatal crashes of a run, reported by the next one.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    // type: the exception's class name.
    virtual void ReportException(const std::string& type, const std::string& what) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    // May throw (a name the reporter refuses).
    virtual void SetCustomKey(const std::string& name, const std::string& value) = 0;
};

}  // namespace glassfire
