#pragma once
// The desktop remote source: a file (the default remote_config.json in the data folder)
// or an http/https address, read on a worker thread; the last good fetch is kept in the
// data folder with an atomic write. A missing file is a failed fetch.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "game/services/remote/RemoteSource.h"

namespace glassfire {

class DesktopRemoteSource final : public RemoteSource {
public:
    // where: a path or an address; keptFile: the last good fetch; keys: the remote keys read.
    DesktopRemoteSource(std::string where, std::string keptFile, std::vector<std::string> keys);
    ~DesktopRemoteSource() override;  // cancels a running fetch and waits for it

    void Fetch(gf::Dispatcher& mainThread, Done done) override;
    RemoteValues Kept() override;
    void Keep(const RemoteValues& values) override;

    // "http://..." or "https://..."; anything else with "://" is refused.
    static bool IsAddress(const std::string& where);

private:
    RemoteFetch Run() const;
    RemoteFetch ReadBody(const std::string& body) const;

    std::string where_;
    std::string keptFile_;
    std::vector<std::string> keys_;
    std::thread worker_;
    std::atomic<bool> running_{false};
    std::atomic<bool> cancel_{false};
};

}  // namespace glassfire
