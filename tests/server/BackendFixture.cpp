/*
 * Builds a migrated database and a backend for each test, and plays the game's part in talking to
 * it. Requests go through call(), which files any credential the answer issues; form() attaches it
 * to that user's next request, so a test that saves a profile first can go on as that player. The
 * backend, both login checks and the tokens made here read the same `now`, so a test that moves
 * the clock moves them all.
 */
#include "BackendFixture.h"

#include "GameForm.h"
#include "Migrations.h"
#include "SocialToken.h"
#include "platform/clock.h"

namespace kova::test {

namespace {

// Whole seconds only: a time 1.5 seconds after the epoch gives 1.
std::int64_t unixSeconds(q3d::DateTime t) { return (t.ticks() - q3d::UnixEpochTicks) / q3d::TicksPerSecond; }

// The identity provider as the backend sees it: it vouches for the fixture's tokens.
class FixtureInspector final : public LoginInspector {
  public:
    explicit FixtureInspector(const q3d::DateTime& now) : now_(now) {}
    std::optional<std::string> facebookUser(const std::string& token) override {
        return SocialToken::verify(token, providerKey, unixSeconds(now_));
    }

  private:
    // A reference, not a copy, so token expiry follows a test that changes the clock; the fixture
    // must outlive the inspector.
    const q3d::DateTime& now_;
};

}  // namespace

// The published key set and appleTokenFor() share this key, which is why the fixture's tokens
// verify.
const SigningKey& appleKey() {
    static const SigningKey key = SigningKey::generate();
    return key;
}

void BackendFixture::SetUp() {
    database_ = std::make_unique<TestDatabase>(GetParam());
    // The skip returns from here with db_ and backend_ still null; TearDown copes, as resetting an
    // empty pointer does nothing.
    if (database_->target().empty()) GTEST_SKIP() << database_->skipReason();
    db_ = openDatabase(database_->target());
    migrate(*db_);
    auto apple = std::make_unique<AppleIdentityVerifier>(
        [] {
            return std::optional<std::string>(
                q3d::dumpCompact(q3d::Json{{"keys", q3d::Json::array({appleKey().publicJwk()})}}));
        },
        appleIssuer, appleAppId, [this] { return unixSeconds(now); });
    backend_ = std::make_unique<KovaBackend>(
        *db_, settings, [this] { return now; }, std::make_unique<FixtureInspector>(now), std::move(apple));
}

void BackendFixture::TearDown() {
    // Users go before what they use: the backend refers to the open database, which in turn lives
    // on the TestDatabase's target.
    backend_.reset();
    db_.reset();
    database_.reset();
}

q3d::FormCodec::Fields BackendFixture::form(const std::string& apiSubType, const std::string& data,
                                            const std::string& userId, const std::string& facebookId,
                                            const std::string& token) const {
    return load::gameForm(apiSubType, data, userId, facebookId, token, credentialOf(userId));
}

Answer BackendFixture::call(const std::string& path, const q3d::FormCodec::Fields& fields,
                            const std::string& address) {
    Answer answer = backend_->dispatch(path, fields, address, "127.0.0.1:9");
    // The credential is filed under the profile in the answer, not under the sender: when b looks
    // up an Apple id and is handed account a, it is kept for a. In an array the last element names
    // the user.
    if (!answer.credential.empty()) {
        const q3d::Json& carried = answer.data.is_array() ? answer.data.back() : answer.data;
        credentials_[carried.value("userId", "")] = answer.credential;
    }
    return answer;
}

std::string BackendFixture::credentialOf(const std::string& userId) const {
    const auto it = credentials_.find(userId);
    return it == credentials_.end() ? "" : it->second;
}

std::string BackendFixture::tokenFor(const std::string& facebookId) const {
    return SocialToken::issue(facebookId, unixSeconds(now) + 3600, providerKey);
}

IdentityClaims BackendFixture::appleClaims(const std::string& appleId) const {
    const std::int64_t at = unixSeconds(now);
    return {appleIssuer, appleAppId, appleId, at, at + 600, ""};
}

q3d::UserProfile BackendFixture::guest(const std::string& userId, int curLevel) {
    q3d::UserProfile p;
    // Defaults go in first, so that they cannot overwrite the fixed values below.
    p.populateDefaultValues("android", 100, "device-1");
    p.userId = userId;
    p.firstName = "Guest " + userId;
    p.curLevel = curLevel;
    return p;
}

Answer BackendFixture::save(const q3d::UserProfile& p, const std::string& facebookId,
                            const std::string& token) {
    return call("userProfileMgr",
                form("SaveUserProfile", q3d::dumpCompact(q3d::Json(p)), p.userId, facebookId, token));
}

// Reads the profile's row directly, without a request to the backend; empty when the user has no
// row.
std::optional<q3d::UserProfile> BackendFixture::stored(const std::string& userId) {
    std::optional<q3d::UserProfile> found;
    db_->transaction([&](SqlConnection& c) {
        const SqlRows rows = c.query("SELECT body FROM profiles WHERE userId = ?", {userId});
        if (!rows.empty()) found = q3d::Json::parse(rows[0].text(0)).get<q3d::UserProfile>();
    });
    return found;
}

}  // namespace kova::test
