/*
 * Turns one form request into an Answer. dispatch() parses the form, adds the caller's address and
 * host, lets authenticate() record what is proven, and hands the request to the handler of its
 * manager. The proofs travel on the request itself, in provenFacebookId, provenAppleId and
 * authenticated, so authenticate() has to run before the handler. A std::exception from either
 * step ends as an Internal answer.
 */
#include "KovaBackend.h"

#include <cstdio>

#include "BoardPeriods.h"
#include "Credentials.h"
#include "protocol/KovaProtocol.h"
#include "protocol/LoginTypes.h"

namespace kova {

using q3d::KovaProtocol;

namespace {

// Requests that read or write one player's rows. A save is among them but answers itself:
// the first save of a player is how the player gets a credential.
bool readsOrWritesPlayer(int code) {
    switch (code) {
        case KovaProtocol::RemoveMyData:
        case KovaProtocol::GetOwnLeaderBoard:
        case KovaProtocol::saveUserSession:
        case KovaProtocol::updateUserDeviceInfo:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<Answer> KovaBackend::authenticate(KovaRequest& r) {
    if (inspector_ && !r.facebookId.empty() && !r.fbAccessToken.empty()) {
        auto proven = inspector_->facebookUser(r.fbAccessToken);
        // A token of another user does not refuse the request; it only leaves provenFacebookId
        // unset here.
        if (proven == r.facebookId) r.provenFacebookId = std::move(proven);
    }
    if (apple_ && r.loginType == q3d::LoginTypes::Apple && !r.appleIdentityToken.empty()) {
        auto proven = apple_->appleUser(r.appleIdentityToken);
        // In an Apple login emailId carries the Apple user id, so the proven user is compared with
        // that field.
        if (proven == r.emailId) r.provenAppleId = std::move(proven);
    }
    if (!r.credential.empty() && !r.userId.empty()) {
        db_.read(
            [&](SqlConnection& c) { r.authenticated = Credentials::ownerOf(c, r.credential) == r.userId; });
    }
    // Requests outside the list go on even when no credential matched.
    if (readsOrWritesPlayer(r.code) && !r.authenticated) return Answer::notAuthorised();
    return std::nullopt;
}

namespace {

std::unique_ptr<LoginInspector> inspectorFor(const ServerSettings& s) {
    // Without an address there is no inspector, and authenticate() skips this proof.
    if (s.inspectUrl.empty()) return nullptr;
    return std::make_unique<HttpLoginInspector>(s.inspectUrl, s.appId, s.appSecret);
}

std::unique_ptr<AppleIdentityVerifier> appleVerifierFor(const ServerSettings& s) {
    if (s.appleKeysUrl.empty()) return nullptr;
    return std::make_unique<AppleIdentityVerifier>(AppleIdentityVerifier::overHttp(s.appleKeysUrl),
                                                   s.appleIssuer, s.appleAppId);
}

}  // namespace

// The initialisers read settings_, since the parameter has been moved from; settings_ must
// therefore stay declared before the members built from it. An inspector or verifier passed in
// wins over the settings. The rank cache time is multiplied by 1000, so 250 becomes 250000.
KovaBackend::KovaBackend(SqlDatabase& db, ServerSettings settings, Clock clock,
                         std::unique_ptr<LoginInspector> inspector,
                         std::unique_ptr<AppleIdentityVerifier> apple)
    : db_(db),
      settings_(std::move(settings)),
      clock_(clock ? std::move(clock) : Clock([] { return q3d::DateTime::utcNow(); })),
      inspector_(inspector ? std::move(inspector) : inspectorFor(settings_)),
      apple_(apple ? std::move(apple) : appleVerifierFor(settings_)),
      ranks_(std::int64_t{settings_.rankCacheMillis} * 1000),
      profiles_(db),
      config_(db, settings_.locationUrl),
      boards_(db, ranks_),
      analytics_(db),
      location_(settings_) {}

Answer KovaBackend::dispatch(const std::string& path, const q3d::FormCodec::Fields& form,
                             const std::string& clientAddress, const std::string& host, int* requestCode) {
    auto parsed = KovaRequest::fromForm(path, form, clock_());
    if (auto* error = std::get_if<std::string>(&parsed)) {
        // The kind of refusal is read from the error's wording, so a change to those texts in
        // KovaRequest::fromForm can change the answer's status.
        const bool unknown =
            error->starts_with("unknown request") || error->find("is answered by") != std::string::npos;
        return Answer::refused(unknown ? Answer::UnknownRequest : Answer::BadRequest, *error);
    }
    KovaRequest& r = std::get<KovaRequest>(parsed);
    r.clientAddress = clientAddress;
    r.host = host;
    if (requestCode) *requestCode = r.code;
    try {
        if (auto refusal = authenticate(r)) return *refusal;
        const std::string manager = KovaProtocol::managerOf(r.code);
        if (manager == KovaProtocol::userProfileMgr) return profiles_.handle(r);
        if (manager == KovaProtocol::configMgr) return config_.handle(r);
        if (manager == KovaProtocol::leaderBoardMgr) return boards_.handle(r);
        return analytics_.handle(r);
    } catch (const std::exception& e) {
        // Any std::exception is counted as a database error, whatever threw it. Its text goes to
        // stderr, while the client gets a fixed sentence.
        metrics_.databaseError();
        std::fprintf(stderr, "error: %s failed: %s\n", KovaProtocol::requestName(r.code), e.what());
        return Answer::refused(Answer::Internal, "the request could not be carried out");
    }
}

void KovaBackend::warmRankCache() {
    // One reading of the clock serves all three boards, so the week and month cannot come from
    // different sides of midnight.
    const q3d::DateTime now = clock_();
    db_.read([&](SqlConnection& c) {
        for (const std::string& board :
             {std::string("global"), BoardPeriods::week(now), BoardPeriods::month(now)})
            ranks_.above(c, BoardPeriods::micros(now), board, "", 0, 0);
    });
}

bool KovaBackend::healthy() {
    try {
        bool answered = false;
        // An empty result and an exception both count as unhealthy.
        db_.read([&](SqlConnection& c) { answered = !c.query("SELECT 1").empty(); });
        return answered;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace kova
