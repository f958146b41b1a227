#pragma once
// Shared set-up of the core tests: a backend address that the scripted transport answers,
// and small helpers for feature rows and the requests sent.
#include <string>

#include "app/AppManager.h"
#include "platform/headless/FakeHttpTransport.h"
#include "protocol/FeaturesConfig.h"
#include "storage/AdPacingWrite.h"
#include "storage/DatabaseManager.h"
#include "storage/GameSettingsWrite.h"
#include "storage/LevelRunWrite.h"
#include "storage/PlayerStateWrite.h"
#include "storage/SessionStateWrite.h"
#include "support/AppTest.h"

namespace q3d::test {

class CoreTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        configure("http://backend.test/", "online");
        fake_ = &useFakeHttp();
        fake_->setDefaultResponse({200, R"({"status":100,"data":null})", ""});
        app().setupUserProfile();
    }

    AppManager& app() { return AppManager::instance(); }
    FakeHttpTransport& fake() { return *fake_; }

    // Stores a feature row (replacing one of the same type).
    static void saveRow(int type, int status, const std::string& tag1, const std::string& tag2 = "") {
        FeaturesConfig row;
        row.type = type;
        row.status = status;
        row.tag1 = tag1;
        row.tag2 = tag2;
        row.actDt = DateTime(2001, 1, 1);
        row.updatedAt = "2001-01-01 00:00:00";
        ASSERT_TRUE(DatabaseManager::instance().SaveFeaturesConfig(row));
    }
    static void deleteRow(int type) {
        ASSERT_TRUE(DatabaseManager::instance().dbConn().execute("delete from FeaturesConfig where type = ?",
                                                                 {std::int64_t{type}}));
        DatabaseManager::instance().loadFeaturesConfigCache();
    }

    // Requests sent with this apiSubType (or, for a GET, whose address contains it).
    int sent(const std::string& what) const {
        int n = 0;
        for (const auto& r : fake_->requests()) {
            if (r.field("apiSubType") == what || (r.method == "GET" && r.url.find(what) != std::string::npos))
                ++n;
        }
        return n;
    }

  private:
    FakeHttpTransport* fake_ = nullptr;
};

}  // namespace q3d::test
