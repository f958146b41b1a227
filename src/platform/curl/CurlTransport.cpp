#include "platform/curl/CurlTransport.h"

#include <cmath>

#include <fmt/format.h>

namespace q3d {
namespace {

long millis(double seconds) { return seconds > 0 ? std::lround(seconds * 1000.0) : 0; }

// The address without its query: failure texts end up in the log, and a query may carry a
// token.
std::string withoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

HttpResponse failure(int status, std::string error) { return HttpResponse{status, {}, std::move(error)}; }

}  // namespace

std::unique_ptr<HttpTransport> makeCurlTransport() { return std::make_unique<CurlTransport>(); }

CurlTransport::CurlTransport() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (initialised) multi_ = curl_multi_init();
}

CurlTransport::~CurlTransport() {
    cancelAll();
    if (multi_) curl_multi_cleanup(multi_);
}

std::size_t CurlTransport::onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t.maxBodyBytes && t.body.size() + n > t.maxBodyBytes) {
        t.tooLarge = true;
        return 0;  // stops the transfer with CURLE_WRITE_ERROR
    }
    t.body.append(data, n);
    return n;
}

void CurlTransport::start(std::uint64_t id, const HttpRequest& request) {
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) {
        failedAtStart_.push_back(Transfer{
            id, nullptr, withoutQuery(request.url), {}, 0, false, "HTTP client could not be set up"});
        return;
    }
    // The map node keeps its address, so the write callback may point at it.
    Transfer& t = transfers_[easy];
    t = Transfer{id, easy, withoutQuery(request.url), {}, request.options.maxBodyBytes, false, {}};

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, millis(request.options.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, millis(request.options.totalTimeout));
    if (request.options.maxBodyBytes)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransport::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    if (CURLMcode rc = curl_multi_add_handle(multi_, easy); rc != CURLM_OK) {
        t.setupError = curl_multi_strerror(rc);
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
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = transfers_.find(msg->easy_handle);
        if (it == transfers_.end()) continue;
        Transfer& t = it->second;
        const CURLcode result = msg->data.result;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        HttpResponse response;
        if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            response = failure(int(status),
                               fmt::format("answer from {} larger than {} bytes", t.url, t.maxBodyBytes));
        } else if (result != CURLE_OK) {
            response = failure(int(status), fmt::format("{}: {}", t.url, curl_easy_strerror(result)));
        } else {
            response.status = int(status);
            response.body = std::move(t.body);
            if (status < 200 || status >= 300)
                response.error = fmt::format("{}: HTTP status {}", t.url, status);
        }
        const std::uint64_t id = t.id;
        remove(t);
        finished(id, std::move(response));
    }
}

void CurlTransport::remove(Transfer& t) {
    CURL* easy = t.easy;
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    transfers_.erase(easy);
}

void CurlTransport::cancelAll() {
    while (!transfers_.empty()) remove(transfers_.begin()->second);
    failedAtStart_.clear();
}

}  // namespace q3d
