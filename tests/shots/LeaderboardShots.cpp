// Screenshots of the leaderboard page for docs/: each board with 50 rows, the own-rank panel
// and the connectivity dialog, drawn in a real window (offscreen driver or Xvfb) against a
// scripted backend. Not a test: scripts/shots runs it once per window size.
//   Q3D_SHOTS_DIR=docs/screenshots Q3D_SHOTS_SIZE=540x960 q3d_home_shots --gtest_filter=Leaderboard*
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sociallogin.h"
#include "shots/ShotRunner.h"
#include "storage/PlayerStateWrite.h"
#include "support/HomeScene.h"
#include "support/ServiceDoubles.h"

namespace q3d {
namespace {

using nlohmann::json;

// Reports a logged-in player whatever the test does, so no login has to be played before the
// boards are opened.
class LoggedInSocial final : public SocialLoginSdk {
  public:
    bool isLoggedIn() const override { return true; }
};

const std::vector<std::string> kNames{"Mia",
                                      "Noah",
                                      "Aiko",
                                      "Lucas",
                                      "Sofia",
                                      "Mateo",
                                      "Guest 1700009876",
                                      "Emma",
                                      "Yuki",
                                      "Omar",
                                      "Chloe",
                                      "Liam",
                                      "Ava",
                                      "Leon",
                                      "Zara",
                                      "Ivan",
                                      "Nora",
                                      "Hugo",
                                      "Maximilian Alexander von Habsburg",
                                      "Ines",
                                      "Kenji",
                                      "Lina",
                                      "Theo"};
// 11 countries against 23 names: the lengths share no factor, so a name and country pair comes
// back only after 253 rows and never within one board.
const std::vector<std::string> kCountries{"France",  "Japan", "Brazil", "Germany", "Korea, Republic of",
                                          "Canada",  "Spain", "India",  "Mexico",  "Norway",
                                          "Atlantis"};

// A board of 50 rows; `me` puts the player in it at that row (0: not in it).
json board(int kind, int me) {
    json rows = json::array();
    for (int i = 0; i < 50; ++i) {
        // Shifting by the board's kind makes the boards start at different names. For kind 60, row
        // 0 takes name 60 % 23 = 14 (Zara) and country 60 % 11 = 5 (Canada).
        const auto n = static_cast<std::size_t>(i) + static_cast<std::size_t>(kind);
        std::string id = "p";
        id += std::to_string(i);
        // Scores fall by 37 a row, in step with the rising rank: for kind 0 from 2400 at rank 1
        // down to 587 at rank 50.
        json row = {{"userId", id},
                    {"firstName", kNames[n % kNames.size()]},
                    {"score", std::to_string(2400 - i * 37 - kind)},
                    {"rank", i + 1},
                    {"country", kCountries[n % kCountries.size()]}};
        // Ranks start at 1, so a `me` of 0 matches no row. The player's row keeps the score and
        // rank of its place; only the id, name and country are replaced.
        if (i + 1 == me) {
            row["userId"] = "me";
            row["firstName"] = playerState().userProfile.firstName;
            row["country"] = playerState().userProfile.country;
        }
        rows.push_back(row);
    }
    return rows;
}

std::string envelope(const json& data) { return json{{"status", 100}, {"data", data}}.dump(); }

class LeaderboardShots : public test::HomeSceneTest {};

TEST_F(LeaderboardShots, EveryBoardThePanelAndTheDialog) {
    UserProfile& p = writePlayerState().userProfile;
    // The same id is used in the player's board row and in the own-rank answer, so all three must
    // change together.
    p.userId = "me";
    p.firstName = "Robin";
    p.country = "France";
    test::installDouble<LoggedInSocial>(setSocialLogin);
    // Shared by reference between the backend's handler and the last shot, which sets it while the
    // script is running.
    bool failNext = false;
    FakeHttpTransport& fake = useScriptedBackend();
    fake.setHandler([&](const FakeHttpTransport::Recorded& r) -> std::optional<HttpResponse> {
        // Parsing without exceptions turns malformed text into a value that is no object, so such
        // a request, like one without lbType, counts as kind 0.
        const json data = json::parse(r.field("data").value_or("{}"), nullptr, false);
        const int kind = data.is_object() ? data.value("lbType", 0) : 0;
        // Answered before failNext is looked at, so the own rank still arrives when the boards
        // fail. The rank lies below the 50 rows shown: 57 for kind 0, 117 for kind 60.
        if (r.field("apiSubType") == "GetOwnLeaderBoard")
            return HttpResponse{
                200,
                envelope(json::array(
                    {{{"userId", "me"}, {"firstName", "Robin"}, {"score", "610"}, {"rank", 57 + kind}}})),
                ""};
        // Status 0 with an error text stands for a connection that was never made, rather than an
        // error sent by a server.
        if (failNext) return HttpResponse{0, "", "connection refused"};
        // Only the board of kind 60 has the player among its rows, in fourth place; the others
        // leave the player out.
        return HttpResponse{200, envelope(board(kind, kind == 60 ? 4 : 0)), ""};
    });

    // Each step: the slide in, the loader, the first rows and the panel's 0.7 s.
    const std::vector<test::Shot> script{
        {[] { test::pressNamed("TabLeaderboards"); }, 1.6, "leaderboard-global"},
        {[] { test::pressNamed("LeaderboardTabFriends"); }, 1.6, "leaderboard-friends"},
        {[] { test::pressNamed("LeaderboardTabWeekly"); }, 1.6, "leaderboard-weekly"},
        {[] { test::pressNamed("LeaderboardTabMonthly"); }, 1.6, "leaderboard-monthly"},
        {[] { test::pressNamed("LeaderboardTabCountry"); }, 1.6, "leaderboard-country"},
        {[&failNext] {
             // Set before the press, so that the request this tab makes already fails. Nothing
             // clears the flag again, which is why this shot comes last.
             failNext = true;
             test::pressNamed("LeaderboardTabGlobal");
         },
         1.6, "leaderboard-error"},
    };
    test::runShots(script);
}

}  // namespace
}  // namespace q3d
