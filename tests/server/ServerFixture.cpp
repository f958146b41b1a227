#include "ServerFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace kova::test {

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
    if (identity_.port() == 0 && !identity_.start({"identity"})) {
        ADD_FAILURE() << "the identity provider did not start: " << identity_.firstLine() << "\n"
                      << identity_.log();
        return false;
    }
    std::ofstream(settingsFile()) << (settingsJson.empty() ? R"({"socialLogin": {"inspectUrl": ")" +
                                                                 identity_.baseUrl() + R"(debug_token"}})"
                                                           : settingsJson);
    const bool started = server.start({"--db", database->target(), "--settings", settingsFile()});
    if (!started)
        ADD_FAILURE() << "kova-server did not start: " << server.firstLine() << "\n" << server.log();
    return started;
}

std::string ServerFixture::loginToken(const std::string& account) const {
    return identity_.post("login", {{"account", account}}).json().value("access_token", "");
}

}  // namespace kova::test
