/*
 * Passes events and user properties on to the shared EventLog while collecting_ is on, and drops
 * them while it is off.
 */
#include "game/services/analytics/EventLogSink.h"

namespace glassfire {

std::string EventLogSink::StatusName(int status) const {
    switch (status) {
        case kAvailable: return "available";
        case kLogUnwritable: return "event log unwritable";
    }
    return "unknown status " + std::to_string(status);
}

void EventLogSink::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!collecting_) return;
    // Each value is stored with its own JSON type, so a double stays a number. If a name comes
    // twice, the later value replaces the earlier one.
    gf::OrderedJson params = gf::OrderedJson::object();
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
    log_->Append("event", name, params);
}

void EventLogSink::SetUserProperty(const std::string& name, const std::string& value) {
    if (!collecting_) return;
    log_->Append("property", name, {{"value", value}});
}

}  // namespace glassfire
