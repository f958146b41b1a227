/*
 * Runs HTTP requests side by side on one curl multi handle. start() sets up an easy handle with a
 * Transfer, kept in transfers_ under that handle; poll() moves the transfers on, follows permitted
 * redirects and reports each finished one through the callback. A request that fails to start is
 * queued in failedAtStart_, so its error also arrives through poll() and not from inside start().
 * wait() sleeps between polls, and cancelAll() drops everything without reporting it.
 */
#include "platform/curl/CurlTransport.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

namespace q3d {
namespace {

// Seconds to milliseconds, 1.5 giving 1500. Zero or less gives 0, which curl reads as no limit for
// the total time and as its built-in default for connecting.
long millis(double seconds) { return seconds > 0 ? std::lround(seconds * 1000.0) : 0; }

// The address without its query: failure texts end up in the log, and a query may carry a
// token.
std::string withoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

HttpResponse failure(int status, std::string error) { return HttpResponse{status, {}, std::move(error)}; }

struct UrlParts {
    std::string scheme, host, port;
};

std::optional<UrlParts> partsOf(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return std::nullopt;
    std::optional<UrlParts> parts;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        const auto part = [&](CURLUPart which, unsigned flags) -> std::optional<std::string> {
            char* text = nullptr;
            if (curl_url_get(u, which, &text, flags) != CURLUE_OK) return std::nullopt;
            // Copied because curl owns the text and wants it back through curl_free.
            std::string value(text);
            curl_free(text);
            return value;
        };
        const auto scheme = part(CURLUPART_SCHEME, 0), host = part(CURLUPART_HOST, 0),
                   port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
        if (scheme && host && port) parts = UrlParts{*scheme, *host, *port};
    }
    curl_url_cleanup(u);
    return parts;
}

}  // namespace

// On one host, http on port 80 to https on port 443 passes because the schemes differ; https on
// 443 to https on 8443 does not. An address that cannot be parsed is refused.
bool redirectAllowed(const std::string& from, const std::string& to) {
    const auto a = partsOf(from), b = partsOf(to);
    if (!a || !b) return false;
    if (b->scheme != "http" && b->scheme != "https") return false;
    if (a->scheme == "https" && b->scheme != "https") return false;
    if (a->host != b->host) return false;
    // A port change within one scheme is another service on that host.
    return a->scheme != b->scheme || a->port == b->port;
}

std::unique_ptr<HttpTransport> makeCurlTransport() { return std::make_unique<CurlTransport>(); }
std::unique_ptr<HttpTransport> makeNetworkTransport() { return makeCurlTransport(); }

CurlTransport::CurlTransport() = default;

bool CurlTransport::ready() {
    // Set up on the first request: a run that asks for nothing (offline, headless) never pays
    // for the TLS library's start-up, about 3 MB of memory.
    if (!multi_) {
        // Global set-up runs once per process and its result is remembered, so a failure is not
        // tried again; each transport has its own multi handle.
        static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (initialised) multi_ = curl_multi_init();
    }
    return multi_ != nullptr;
}

CurlTransport::~CurlTransport() {
    // Easy handles have to leave the multi handle before it is cleaned up.
    cancelAll();
    if (multi_) curl_multi_cleanup(multi_);
}

std::size_t CurlTransport::onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // A limit of 0 means none. With a limit of 1000 and 900 bytes held, 100 more are accepted and
    // 200 are refused. The count is needed beside CURLOPT_MAXFILESIZE_LARGE because a server may
    // not announce the size. The flag lets poll() tell this stop from other write errors.
    if (t.maxBodyBytes && t.body.size() + n > t.maxBodyBytes) {
        t.tooLarge = true;
        return 0;  // stops the transfer with CURLE_WRITE_ERROR
    }
    t.body.append(data, n);
    return n;
}

void CurlTransport::start(std::uint64_t id, const HttpRequest& request) {
    CURL* easy = ready() ? curl_easy_init() : nullptr;
    if (!easy) {
        Transfer failed;
        failed.id = id;
        failed.url = withoutQuery(request.url);
        failed.setupError = "HTTP client could not be set up";
        failedAtStart_.push_back(std::move(failed));
        return;
    }
    // The map node keeps its address, so the write callback may point at it.
    Transfer& t = transfers_[easy];
    t = Transfer{};
    t.id = id;
    t.easy = easy;
    t.url = withoutQuery(request.url);
    t.maxBodyBytes = request.options.maxBodyBytes;
    t.isGet = request.method != "POST";
    t.address = request.url;

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are never followed by curl itself: followRedirect decides for GETs.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which could disturb other threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, millis(request.options.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, millis(request.options.totalTimeout));
    if (request.options.maxBodyBytes)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransport::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    if (request.method == "POST") {
        // The size must be set before the copy: curl then copies exactly that many bytes, zero
        // bytes included, and the request need not outlive this call.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    if (CURLMcode rc = curl_multi_add_handle(multi_, easy); rc != CURLM_OK) {
        t.setupError = curl_multi_strerror(rc);
        // Moved out first, since the erase destroys t.
        Transfer copy = std::move(t);
        transfers_.erase(easy);
        curl_easy_cleanup(easy);
        copy.easy = nullptr;
        failedAtStart_.push_back(std::move(copy));
    }
}

void CurlTransport::poll(const Finished& finished) {
    for (Transfer& t : failedAtStart_) finished(t.id, failure(0, t.setupError));
    failedAtStart_.clear();
    if (!multi_ || transfers_.empty()) return;

    int running = 0;
    // Does what can be done without blocking and returns; finished transfers are then read as
    // messages.
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = transfers_.find(msg->easy_handle);
        if (it == transfers_.end()) continue;
        Transfer& t = it->second;
        // Copied now, because msg is no longer valid once its handle leaves the multi handle.
        const CURLcode result = msg->data.result;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        // The handle is running again for the new address, so nothing is reported yet.
        if (result == CURLE_OK && followRedirect(t, status)) continue;
        HttpResponse response;
        // Tested before the general error branch: a transfer stopped by onData ends with
        // CURLE_WRITE_ERROR, whose text would not mention the size.
        if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            response = failure(int(status),
                               fmt::format("answer from {} larger than {} bytes", t.url, t.maxBodyBytes));
        } else if (result != CURLE_OK) {
            response = failure(int(status), fmt::format("{}: {}", t.url, curl_easy_strerror(result)));
        } else {
            // Any status with its body is an answer; the caller reads it as it needs.
            response.status = int(status);
            response.body = std::move(t.body);
        }
        // remove() destroys t, so the id is saved first. The callback comes last, when the map no
        // longer holds this entry.
        const std::uint64_t id = t.id;
        remove(t);
        finished(id, std::move(response));
    }
}

bool CurlTransport::followRedirect(Transfer& t, long status) {
    // After eight redirects, or when the target is not permitted, the 3xx answer itself goes to
    // the caller as a normal response.
    if (!t.isGet || status < 300 || status >= 400 || t.redirects >= MaxRedirects) return false;
    char* target = nullptr;
    if (curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &target) != CURLE_OK || !target) return false;
    // The target text belongs to the easy handle, so it is copied before the handle is changed.
    const std::string next(target);
    // Checked against the address of the current hop, so the rule holds for every step of a chain.
    if (!redirectAllowed(t.address, next)) return false;
    // A finished handle must be taken out and added again to run once more. The body is cleared
    // below so that the redirect page neither precedes the real answer nor counts towards its size
    // limit.
    curl_multi_remove_handle(multi_, t.easy);
    ++t.redirects;
    t.address = next;
    t.url = withoutQuery(next);
    t.body.clear();
    curl_easy_setopt(t.easy, CURLOPT_URL, t.address.c_str());
    return curl_multi_add_handle(multi_, t.easy) == CURLM_OK;
}

void CurlTransport::remove(Transfer& t) {
    // Saved because the erase destroys t. The handle is cleaned up before the erase, as it holds a
    // pointer to t for the write callback.
    CURL* easy = t.easy;
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    transfers_.erase(easy);
}

void CurlTransport::wait(std::chrono::milliseconds most) {
    // A transfer that failed to start is reported at once; nothing else waits on a socket.
    if (!failedAtStart_.empty() || !multi_ || transfers_.empty()) return;
    // Returns early when one of the transfers' sockets becomes active. Results are still only
    // handed out by the next poll().
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(most.count()), nullptr);
}

void CurlTransport::cancelAll() {
    while (!transfers_.empty()) remove(transfers_.begin()->second);
    failedAtStart_.clear();
}

}  // namespace q3d
