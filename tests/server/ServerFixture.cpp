#include "ServerFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/json.h"
#include "protocol/UserProfile.h"

namespace kova::test {

std::string profileJson(const std::string& userId, int curLevel) {
    q3d::UserProfile p;
    p.populateDefaultValues("android", 100, "device-1");
    p.userId = userId;
    p.curLevel = curLevel;
    return q3d::dumpCompact(q3d::Json(p));
}

void ServerFixture::SetUp() {
    database = std::make_unique<TestDatabase>(GetParam());
    if (database->target().empty()) GTEST_SKIP() << database->skipReason();
    std::string templ = (std::filesystem::temp_directory_path() / "kova-run-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
}

void ServerFixture::TearDown() {
    server.kill9();
    identity_.kill9();
    database.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

bool ServerFixture::startServer(const std::string& settingsJson) {
    if (identity_.port() == 0) {
        appSecret_ = std::string("s")
                         .append(std::to_string(std::random_device{}()))
                         .append(std::to_string(std::random_device{}()));
        const std::string identitySettings = dir_ + "/identity-settings.json";
        std::ofstream(identitySettings)
            << q3d::Json{{"app", {{"id", AppId}, {"secret", appSecret_}}}, {"issuer", Issuer}}.dump();
        if (!identity_.start({"identity", "--settings", identitySettings, "--data", dir_ + "/identity"})) {
            ADD_FAILURE() << "the identity provider did not start: " << identity_.firstLine() << "\n"
                          << identity_.log();
            return false;
        }
    }
    const q3d::Json defaults = {
        {"socialLogin",
         {{"inspectUrl", identity_.baseUrl() + "debug_token"}, {"appId", AppId}, {"appSecret", appSecret_}}},
        {"appleSignIn",
         {{"keysUrl", identity_.baseUrl() + "apple/keys"}, {"issuer", Issuer}, {"appId", AppId}}}};
    std::ofstream(settingsFile()) << (settingsJson.empty() ? defaults.dump() : settingsJson);
    const bool started = server.start({"--db", database->target(), "--settings", settingsFile()});
    if (!started)
        ADD_FAILURE() << "kova-server did not start: " << server.firstLine() << "\n" << server.log();
    return started;
}

std::string ServerFixture::loginToken(const std::string& account) const {
    return identity_.post("login", {{"account", account}}).json().value("access_token", "");
}

q3d::Json ServerFixture::appleSignIn(const std::string& account) const {
    return identity_.post("apple/auth", {{"account", account}, {"client_id", AppId}}).json();
}

}  // namespace kova::test
