#pragma once
// The desktop crash reporter. A caught exception becomes a record in crashes.jsonl (with
// the user id and the custom keys of the moment) and a "crash" line in the event log;
// custom keys are "key" lines of the event log. Switching collection on arms the fatal
// crash record (FatalCrashRecord.h) and reports what the last run left there.
#include <map>
#include <memory>
#include <string>

#include "game/services/analytics/AnalyticsSink.h"
#include "game/services/analytics/EventLog.h"

namespace glassfire {

class CrashLog final : public CrashReporter {
public:
    // crashes: the exception records; fatalRecord: the file a dying run writes.
    CrashLog(std::shared_ptr<EventLog> events, std::string crashes, std::string fatalRecord);

    void SetCollectionEnabled(bool enabled) override;
    void ReportException(const std::string& type, const std::string& what) override;
    void SetUserId(const std::string& id) override { userId_ = id; }
    // Throws std::invalid_argument for an empty name or one over 64 bytes.
    void SetCustomKey(const std::string& name, const std::string& value) override;

private:
    void Report(gf::OrderedJson record);

    std::shared_ptr<EventLog> events_;
    EventLog crashes_;
    std::string fatalRecord_;
    std::string userId_;
    std::map<std::string, std::string> keys_;
    bool armed_ = false;
};

}  // namespace glassfire
