/*
 * Downloads one body through libcurl functions that are looked up at run time. InitHttp fills a
 * shared table and clears its problem text, and HttpGet refuses to start while that text is not
 * empty. During a transfer libcurl calls Collect for arriving data and Progress for the cancel
 * check, both working on the Transfer that lives on HttpGet's stack. HttpGet then derives the
 * result from the return code and the overflow flag.
 */
#include "game/services/remote/HttpGet.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace glassfire {
namespace {

// The libcurl calls we make, from the library opened at run time. Written once by InitHttp
// on the main thread, before any worker reads it.
struct Curl {
    // These types must match libcurl's own declarations: dlsym returns a bare address, so the
    // compiler cannot notice a difference.
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*perform)(CURL*) = nullptr;
    void (*cleanup)(CURL*) = nullptr;
    const char* (*strerror)(CURLcode) = nullptr;
    // Starts non-empty, so an HttpGet before InitHttp fails with this text instead of calling a
    // null pointer.
    std::string problem = "InitHttp was not called";  // empty once every call is found
};

Curl& Library() {
    static Curl curl;
    return curl;
}

// F is deduced from the table field, which gives the cast its type. A false result stops the &&
// chain in InitHttp at the first missing call.
template <class F>
bool Find(void* library, const char* name, F& to) {
    to = reinterpret_cast<F>(dlsym(library, name));
    return to != nullptr;
}

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool overflow = false;
    const std::atomic<bool>* cancel = nullptr;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Tested before the append, so the body never grows past maxBytes. With a limit of 100 and 90
    // bytes held, a piece of 10 fits and one of 11 ends the transfer.
    if (t->body.size() + n > t->maxBytes) {
        t->overflow = true;
        return 0;  // ends the transfer
    }
    t->body.append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes perform end with CURLE_ABORTED_BY_CALLBACK, which HttpGet reports as
    // cancelled.
    return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

}  // namespace

void InitHttp() {
    Curl& c = Library();
    // After a success further calls do nothing; after a failure the next call tries again.
    if (c.problem.empty()) return;
    // The library stays open because the stored pointers lead into it.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    const bool found = library && Find(library, "curl_global_init", c.globalInit) &&
                       Find(library, "curl_easy_init", c.easyInit) && Find(library, "curl_easy_setopt", c.setopt) &&
                       Find(library, "curl_easy_perform", c.perform) && Find(library, "curl_easy_cleanup", c.cleanup) &&
                       Find(library, "curl_easy_strerror", c.strerror);
    if (!found) {
        c.problem = fmt::format("libcurl cannot be used ({})", library ? "a call is missing" : dlerror());
        gf::log::Error("remote configuration: {}; nothing is fetched from addresses", c.problem);
        return;
    }
    c.problem.clear();
    c.globalInit(CURL_GLOBAL_DEFAULT);
}

HttpResult HttpGet(const std::string& url, std::size_t maxBytes, const std::atomic<bool>& cancel) {
    HttpResult result;
    const Curl& lib = Library();
    if (!lib.problem.empty()) {
        result.error = lib.problem;
        return result;
    }
    CURL* curl = lib.easyInit();
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    Transfer t;
    t.maxBytes = maxBytes;
    t.cancel = &cancel;
    // Zeroed, so that an empty first character later means libcurl wrote no message and strerror
    // is used.
    char error[CURL_ERROR_SIZE] = {};
    lib.setopt(curl, CURLOPT_URL, url.c_str());
    lib.setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib.setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // setopt is variadic and converts nothing, so numeric options must be passed as long: hence
    // the L suffixes and the long constants.
    lib.setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    lib.setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    lib.setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    lib.setopt(curl, CURLOPT_TIMEOUT, kTotalSeconds);
    // Without this a 404 page would count as a good body and reach the parser.
    lib.setopt(curl, CURLOPT_FAILONERROR, 1L);
    lib.setopt(curl, CURLOPT_NOSIGNAL, 1L);  // a worker thread must not get signals
    lib.setopt(curl, CURLOPT_ERRORBUFFER, error);
    lib.setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    lib.setopt(curl, CURLOPT_WRITEDATA, &t);
    // libcurl calls the progress function only with this set to 0; otherwise cancel would have no
    // effect.
    lib.setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    lib.setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode code = lib.perform(curl);
    lib.cleanup(curl);
    if (code == CURLE_OK) {
        result.ok = true;
        result.body = std::move(t.body);
    } else if (t.overflow) {
        // The zero returned by Collect reaches us only as a general write error, so the flag is
        // asked before the code to name the real cause.
        result.error = fmt::format("the answer is over {} bytes", maxBytes);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.cancelled = true;
        result.error = "cancelled";
    } else {
        result.error = error[0] ? error : lib.strerror(code);
    }
    return result;
}

}  // namespace glassfire
