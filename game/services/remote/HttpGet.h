#pragma once
// One bounded HTTP(S) GET with libcurl, for a worker thread: http and https only (also
// after redirects), kConnectSeconds to connect, kTotalSeconds in all, at most
// kMaxRedirects redirects, a body of at most maxBytes, and an answer of 400 or more
// counted as a failure. `cancel` set from another thread ends the transfer early.
// libcurl is opened by InitHttp, not linked: with the thirty libraries it brings (TLS,
// Kerberos, LDAP, ...) it made every start about 10 ms slower, and most starts fetch nothing.
#include <atomic>
#include <cstddef>
#include <string>

namespace glassfire {

struct HttpResult {
    bool ok = false;
    bool cancelled = false;
    std::string body;
    std::string error;  // when not ok
};

inline constexpr long kConnectSeconds = 5;
inline constexpr long kTotalSeconds = 10;
inline constexpr long kMaxRedirects = 3;

// Call once on the main thread before the first HttpGet. When libcurl cannot be opened,
// it says why in the log, and every HttpGet fails with that reason.
void InitHttp();
HttpResult HttpGet(const std::string& url, std::size_t maxBytes, const std::atomic<bool>& cancel);

}  // namespace glassfire
