#pragma once
// The desktop analytics back end: events ("event") and user properties ("property") as
// lines of the event log (analytics.jsonl in the data folder), numbers kept as numbers.
// The dependency check succeeds when the log opens.
#include <memory>

#include "game/services/analytics/AnalyticsSink.h"
#include "game/services/analytics/EventLog.h"

namespace glassfire {

class EventLogSink final : public AnalyticsSink {
public:
    static constexpr int kAvailable = 0;
    static constexpr int kLogUnwritable = 1;

    explicit EventLogSink(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}

    void CheckDependencies(CheckDone done) override { done(log_->Open() ? kAvailable : kLogUnwritable); }
    std::string StatusName(int status) const override;
    void SetCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

private:
    std::shared_ptr<EventLog> log_;
    bool collecting_ = true;  // on until the game says otherwise
};

}  // namespace glassfire
