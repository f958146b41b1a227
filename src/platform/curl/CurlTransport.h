#pragma once
// HttpTransport over the libcurl multi interface: transfers move on inside poll() only,
// so the frame loop never blocks on the network.
#include <map>

#include <curl/curl.h>

#include "platform/http.h"

namespace q3d {

// Whether a GET may follow a redirect from one absolute address to another: only to the
// same host, and never from https down to http. POSTs follow no redirect at all: the form
// (ids, tokens, the profile) must not travel to an address nobody configured.
bool redirectAllowed(const std::string& from, const std::string& to);

class CurlTransport final : public HttpTransport {
  public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void start(std::uint64_t id, const HttpRequest& request) override;
    void poll(const Finished& finished) override;
    void cancelAll() override;
    void wait(std::chrono::milliseconds most) override;

  private:
    struct Transfer {
        std::uint64_t id = 0;
        CURL* easy = nullptr;
        std::string url;  // without its query, for failure texts; form values are never logged
        std::string body;
        std::size_t maxBodyBytes = 0;
        bool tooLarge = false;
        std::string setupError;  // the transfer failed before it started
        bool isGet = false;
        std::string address;  // the full address now being fetched (changes on a redirect)
        int redirects = 0;
    };
    static constexpr int MaxRedirects = 8;
    // Sets curl up once, on the first request; false when it cannot be.
    bool ready();
    static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user);
    void remove(Transfer& t);
    // Restarts t at the redirect target when the answer is a redirect a GET may follow.
    bool followRedirect(Transfer& t, long status);

    CURLM* multi_ = nullptr;
    std::map<CURL*, Transfer> transfers_;
    std::vector<Transfer> failedAtStart_;
};

}  // namespace q3d
