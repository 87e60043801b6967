#pragma once
// Where FirebaseRemoteConfiguration fetches its documents from, and where the values of
// the last good fetch are kept on this device. A fetch runs off the main thread; its
// result comes back through the dispatcher, on the main thread.
//
// Values: remote key -> document text. On the wire and on disk they are one JSON object
// whose members are the remote keys, each with its document text as a JSON string, at
// most kMaxBodyBytes in all; other members are ignored.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gf {
class Dispatcher;
}

namespace glassfire {

using RemoteValues = std::map<std::string, std::string>;

inline constexpr std::size_t kMaxBodyBytes = 256 * 1024;

struct RemoteFetch {
    enum class Status { Success, Failure, Cancelled };
    Status status = Status::Failure;
    std::string reason;         // why it failed
    RemoteValues values;        // on success
    std::vector<std::string> problems;  // members of a good fetch that were skipped
    std::int64_t fetchTime = 0; // Unix milliseconds
};

class RemoteSource {
public:
    using Done = std::function<void(RemoteFetch)>;

    virtual ~RemoteSource() = default;
    // One fetch at a time; a second ask while one runs is logged and dropped.
    virtual void Fetch(gf::Dispatcher& mainThread, Done done) = 0;
    // The last good fetch's values kept on this device (empty when none).
    virtual RemoteValues Kept() = 0;
    virtual void Keep(const RemoteValues& values) = 0;
};

struct RemoteValuesRead {
    bool ok = false;
    std::string reason;                 // when not ok
    RemoteValues values;
    std::vector<std::string> problems;  // members skipped
};

// Reads a body or a kept file; only the given keys are taken.
RemoteValuesRead ReadRemoteValues(std::string_view body, const std::vector<std::string>& keys);
std::string WriteRemoteValues(const RemoteValues& values);

}  // namespace glassfire
