/*
 * Proves an Apple user from an identity token, using a cached key set. appleUser verifies against
 * the kept keys first and calls refetch only when the token's key is unknown, then verifies once
 * more.
 */
#include "AppleIdentityVerifier.h"

#include <httplib.h>

#include <cstdio>

#include "IdentityToken.h"
#include "ProviderUrl.h"

namespace kova {

namespace {

std::int64_t unixSecondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// An empty clock falls back to system time.
AppleIdentityVerifier::AppleIdentityVerifier(Fetch fetch, std::string issuer, std::string appId,
                                             UnixClock clock)
    : fetch_(std::move(fetch)),
      issuer_(std::move(issuer)),
      appId_(std::move(appId)),
      clock_(clock ? std::move(clock) : UnixClock(unixSecondsNow)) {}

// The address is parsed here, not inside the returned function, so a malformed one throws at setup
// instead of at the first login.
AppleIdentityVerifier::Fetch AppleIdentityVerifier::overHttp(const std::string& keysUrl) {
    return [url = ProviderUrl::parse(keysUrl, "appleSignIn.keysUrl")]() -> std::optional<std::string> {
        httplib::Client client(url.origin);
        client.set_connection_timeout(TimeoutSeconds, 0);
        client.set_read_timeout(TimeoutSeconds, 0);
        const auto res = client.Get(url.path);
        if (!res || res->status != 200) return std::nullopt;
        return res->body;
    };
}

bool AppleIdentityVerifier::refetch(std::int64_t now) {
    // With a fetch at 1000, a call at 1059 is turned away and one at 1060 goes through.
    if (fetchedAt_ && now - *fetchedAt_ < RefetchIntervalSeconds) return false;
    // A failed fetch counts too: an unreachable provider is asked again a minute later.
    fetchedAt_ = now;
    const auto text = fetch_();
    auto parsed = text ? PublicKeySet::parse(*text) : std::nullopt;
    if (!parsed) {
        std::fprintf(stderr, "error: the identity provider's key set could not be fetched\n");
        return false;
    }
    // Replaced only after a successful parse, so a failed fetch leaves the earlier keys in use.
    keys_ = std::move(*parsed);
    return true;
}

std::optional<std::string> AppleIdentityVerifier::appleUser(const std::string& token) {
    const std::int64_t now = clock_();
    // Held during the fetch too: logins arriving meanwhile wait, then find the new keys.
    const std::lock_guard lock(mutex_);
    auto verified = IdentityToken::verify(token, keys_, issuer_, appId_, now);
    if (verified.check == IdentityToken::Check::UnknownKey && refetch(now))
        verified = IdentityToken::verify(token, keys_, issuer_, appId_, now);
    if (verified.check != IdentityToken::Check::Valid) return std::nullopt;
    return verified.subject;
}

}  // namespace kova
