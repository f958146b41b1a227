#include "BackendFixture.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "Migrations.h"
#include "PostgresCluster.h"
#include "platform/clock.h"
#include "protocol/FormFields.h"
#include "protocol/SocialToken.h"

namespace kova::test {

using q3d::FormFields;

void BackendFixture::SetUp() {
    if (GetParam() == "postgresql") {
        PostgresCluster* cluster = PostgresCluster::instance();
        if (!cluster) GTEST_SKIP() << "PostgreSQL tests skipped: " << PostgresCluster::why();
        db_ = openDatabase(cluster->url());
        // Every test starts from an empty schema.
        db_->transaction([](SqlConnection& c) {
            c.exec("DROP SCHEMA public CASCADE");
            c.exec("CREATE SCHEMA public");
        });
    } else {
        static std::atomic<int> counter{0};
        file_ = (std::filesystem::temp_directory_path() /
                 ("kova-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".sqlite"))
                    .string();
        db_ = openDatabase(file_);
    }
    migrate(*db_);
    settings.tokenSecret = secret;
    backend_ = std::make_unique<KovaBackend>(*db_, settings, [this] { return now; });
}

void BackendFixture::TearDown() {
    backend_.reset();
    db_.reset();
    if (!file_.empty()) {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file_ + suffix);
    }
}

q3d::FormCodec::Fields BackendFixture::form(const std::string& apiSubType, const std::string& data,
                                            const std::string& userId, const std::string& facebookId,
                                            const std::string& token) const {
    q3d::FormCodec::Fields f{{FormFields::data, data},        {FormFields::apiSubType, apiSubType},
                             {FormFields::userId, userId},    {FormFields::firstName, "Guest 1"},
                             {FormFields::country, "Canada"}, {FormFields::pushDeviceToken, ""},
                             {FormFields::appVersion, "100"}, {FormFields::os, "android"}};
    if (!facebookId.empty()) {
        f.insert(f.end(), {{FormFields::loginType, "FB"},
                           {FormFields::fbAccessToken, token},
                           {FormFields::facebookId, facebookId},
                           {FormFields::emailId, ""}});
    } else {
        f.insert(f.end(), {{FormFields::loginType, "NA"},
                           {FormFields::emailId, "NA"},
                           {FormFields::fbAccessToken, ""},
                           {FormFields::facebookId, ""}});
    }
    f.emplace_back(FormFields::appId, "quillo");
    return f;
}

Answer BackendFixture::call(const std::string& path, const q3d::FormCodec::Fields& fields,
                            const std::string& address) {
    return backend_->dispatch(path, fields, address, "127.0.0.1:9");
}

std::string BackendFixture::tokenFor(const std::string& facebookId) const {
    const std::int64_t unixNow = (now.ticks() - q3d::UnixEpochTicks) / q3d::TicksPerSecond;
    return q3d::SocialToken::issue(facebookId, unixNow + 3600, secret);
}

q3d::UserProfile BackendFixture::guest(const std::string& userId, int curLevel) {
    q3d::UserProfile p;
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

std::optional<q3d::UserProfile> BackendFixture::stored(const std::string& userId) {
    std::optional<q3d::UserProfile> found;
    db_->transaction([&](SqlConnection& c) {
        const SqlRows rows = c.query("SELECT body FROM profiles WHERE userId = ?", {userId});
        if (!rows.empty()) found = q3d::Json::parse(rows[0].text(0)).get<q3d::UserProfile>();
    });
    return found;
}

}  // namespace kova::test
