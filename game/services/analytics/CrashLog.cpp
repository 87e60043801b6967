/*
 * Turns caught exceptions and the last run's fatal records into one shape: Report writes the full
 * record to crashes_ and a short "crash" line to the shared event log. The user id and keys set so
 * far are copied into each full record.
 */
#include "game/services/analytics/CrashLog.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/services/analytics/FatalCrashRecord.h"

namespace glassfire {
namespace {
constexpr std::size_t kMaxKeyName = 64;
}  // namespace

CrashLog::CrashLog(std::shared_ptr<EventLog> events, std::string crashes, std::string fatalRecord)
    : events_(std::move(events)), crashes_(std::move(crashes)), fatalRecord_(std::move(fatalRecord)) {}

// Only the first call with true acts. TakeFatalCrashRecords reads and removes the file before
// ArmFatalCrashRecord lets this run write to the same path.
void CrashLog::SetCollectionEnabled(bool enabled) {
    if (!enabled || armed_) return;
    armed_ = true;
    for (gf::Json& record : TakeFatalCrashRecords(fatalRecord_)) {
        const std::string name = record.value("name", "?");
        gf::log::Error("crash reporter: the last run ended in a fatal crash ({}); reported", name);
        Report(gf::OrderedJson(record));
    }
    ArmFatalCrashRecord(fatalRecord_);
}

void CrashLog::ReportException(const std::string& type, const std::string& what) {
    Report({{"kind", "exception"}, {"name", type}, {"what", what}});
}

// Kind and name become fields of the log line itself, so they are taken out of the rest. A record
// with kind "fatal", name "SIGSEGV" and signal 11 gives a "crash" event named SIGSEGV with an
// empty what and signal 11.
void CrashLog::Report(gf::OrderedJson record) {
    const std::string name = record.value("name", "?");
    gf::OrderedJson params = {{"what", record.value("what", "")}};
    if (record.contains("signal")) params["signal"] = record["signal"];
    const std::string kind = record.value("kind", "exception");
    record.erase("kind");
    record.erase("name");
    record["user"] = userId_;
    record["keys"] = keys_;
    crashes_.Append(kind, name, record);
    events_->Append("crash", name, params);
}

void CrashLog::SetCustomKey(const std::string& name, const std::string& value) {
    if (name.empty() || name.size() > kMaxKeyName)
        throw std::invalid_argument("crash key names are 1 to 64 bytes long");
    keys_[name] = value;
    events_->Append("key", name, {{"value", value}});
}

}  // namespace glassfire
