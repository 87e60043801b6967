/*
 * Reads the remote values from a file or an address on a worker thread and passes the result to
 * the main thread's dispatcher. Fetch starts the worker; there Run gets the body through HttpGet
 * or ReadCapped, and ReadBody parses it. The two threads share the atomics running_ and cancel_,
 * while the address and the key list stay unchanged after construction. Kept and Keep use the kept
 * file on the calling thread.
 */
#include "game/services/remote/DesktopRemoteSource.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "game/services/analytics/EventLog.h"
#include "game/services/remote/HttpGet.h"

namespace glassfire {
namespace {

bool ReadCapped(const std::string& path, std::string& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("no file {}", path);
        return false;
    }
    // One byte more than the cap is asked for: a file of exactly kMaxBodyBytes passes, and a
    // longer one is known by the extra byte without reading the rest.
    out.assign(kMaxBodyBytes + 1, '\0');
    in.read(out.data(), std::streamsize(out.size()));
    out.resize(std::size_t(in.gcount()));
    if (out.size() > kMaxBodyBytes) {
        error = fmt::format("{} is over {} bytes", path, kMaxBodyBytes);
        return false;
    }
    return true;
}

}  // namespace

DesktopRemoteSource::DesktopRemoteSource(std::string where, std::string keptFile, std::vector<std::string> keys)
    : where_(std::move(where)), keptFile_(std::move(keptFile)), keys_(std::move(keys)) {
    // The worker reads the libcurl table without a lock, so it is filled here, before a worker can
    // exist. A file source never opens libcurl.
    if (IsAddress(where_)) InitHttp();
}

DesktopRemoteSource::~DesktopRemoteSource() {
    // The flag goes up before the join, so that a running transfer stops early instead of using up
    // its time limit. A file read does not look at the flag and is waited for.
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

bool DesktopRemoteSource::IsAddress(const std::string& where) {
    return where.rfind("http://", 0) == 0 || where.rfind("https://", 0) == 0;
}

void DesktopRemoteSource::Fetch(gf::Dispatcher& mainThread, Done done) {
    // A dropped fetch never calls its done.
    if (running_) {
        gf::log::Warn("remote configuration: a fetch is running already; this one is dropped");
        return;
    }
    // Assigning to a std::thread that is still joinable ends the program, so even a finished
    // worker has to be joined.
    if (worker_.joinable()) worker_.join();  // the last one has finished
    running_ = true;
    worker_ = std::thread([this, &mainThread, done = std::move(done)] {
        RemoteFetch fetch = Run();
        mainThread.Post([done, fetch = std::move(fetch)]() mutable { done(std::move(fetch)); });
        running_ = false;
    });
}

RemoteFetch DesktopRemoteSource::Run() const {
    std::string body;
    RemoteFetch failed;
    // A failed transfer carries the time it began; ReadBody takes its own time once the body is
    // there.
    failed.fetchTime = UnixMillis();
    if (IsAddress(where_)) {
        HttpResult got = HttpGet(where_, kMaxBodyBytes, cancel_);
        if (!got.ok) {
            failed.status = got.cancelled ? RemoteFetch::Status::Cancelled : RemoteFetch::Status::Failure;
            failed.reason = fmt::format("{}: {}", where_, got.error);
            return failed;
        }
        body = std::move(got.body);
    } else if (where_.find("://") != std::string::npos) {
        failed.reason = fmt::format("{} is neither a file nor an http or https address", where_);
        return failed;
    } else if (!ReadCapped(where_, body, failed.reason)) {
        return failed;
    }
    return ReadBody(body);
}

RemoteFetch DesktopRemoteSource::ReadBody(const std::string& body) const {
    RemoteFetch fetch;
    fetch.fetchTime = UnixMillis();
    RemoteValuesRead read = ReadRemoteValues(body, keys_);
    if (!read.ok) {
        fetch.reason = fmt::format("{}: {}", where_, read.reason);
        return fetch;
    }
    // Problems with single values travel along for the log and do not fail the fetch.
    fetch.problems = std::move(read.problems);
    fetch.status = RemoteFetch::Status::Success;
    fetch.values = std::move(read.values);
    return fetch;
}

RemoteValues DesktopRemoteSource::Kept() {
    std::string body, error;
    // No kept file is normal before the first good fetch, so the error text is dropped without a
    // warning.
    if (!ReadCapped(keptFile_, body, error)) return {};
    RemoteValuesRead read = ReadRemoteValues(body, keys_);
    if (!read.ok) {
        gf::log::Warn("remote configuration: the kept fetch {} is unusable ({}); not applied", keptFile_, read.reason);
        return {};
    }
    return read.values;
}

void DesktopRemoteSource::Keep(const RemoteValues& values) {
    const gf::FileResult written = gf::WriteFileAtomically(gf::PosixFileOps(), keptFile_, WriteRemoteValues(values));
    if (!written) gf::log::Error("remote configuration: cannot keep the fetch in {}: {}", keptFile_, written.error);
}

}  // namespace glassfire
