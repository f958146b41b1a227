#include "SimulatedPlayer.h"

#include <array>

#include "GameForm.h"
#include "platform/json.h"
#include "protocol/KovaProtocol.h"
#include "protocol/LeaderBoardTypes.h"
#include "protocol/UserProfile.h"

namespace kova::load {

using q3d::Json;
using q3d::KovaProtocol;

namespace {

constexpr int StartUpSteps = 5;
constexpr int RoundSteps = 5;  // the fifth is the refresh, sent every fourth round

}  // namespace

SimulatedPlayer::SimulatedPlayer(std::string userId, std::uint64_t seed)
    : userId_(std::move(userId)), random_(seed) {}

LoadRequest SimulatedPlayer::post(const char* manager, const char* name, const std::string& data) const {
    return {name, std::string("/") + manager,
            q3d::formUrlEncode(gameForm(name, data, userId_, "", "", credential_))};
}

std::string SimulatedPlayer::profile() const {
    q3d::UserProfile p;
    p.populateDefaultValues("android", 100, "load-" + userId_);
    p.userId = userId_;
    p.firstName = "Load " + userId_.substr(0, 8);
    p.country = "Canada";
    p.curLevel = curLevel_;
    return q3d::dumpCompact(Json(p));
}

LoadRequest SimulatedPlayer::next() {
    const std::string configs = q3d::dumpCompact(Json{{"updatedAt", cursor_}, {"onlyDR", "False"}});
    if (step_ < StartUpSteps) {
        switch (step_++) {
            case 0:
                return post(KovaProtocol::userProfileMgr, "SaveUserProfile", profile());
            case 1:
                return post(KovaProtocol::configMgr, "GetConfigs", configs);
            case 2:
                return {"location", "/location", ""};
            case 3:
                return post(KovaProtocol::analyticsMgr, "updateUserDeviceInfo",
                            R"({"operatingSystem":"Load 1","deviceModel":"sim","processorCount":"8"})");
            default:
                return post(
                    KovaProtocol::analyticsMgr, "saveUserSession",
                    R"({"sDt":"2026-12-25 10:00:00","eDt":"2026-12-25 10:05:00","time":300,"level":1})");
        }
    }
    const int inRound = (step_ - StartUpSteps) % RoundSteps;
    ++step_;
    static constexpr std::array<int, 4> boards{q3d::LeaderBoardTypes::GLOBAL, q3d::LeaderBoardTypes::WEEKLY,
                                               q3d::LeaderBoardTypes::MONTHLY,
                                               q3d::LeaderBoardTypes::COUNTRY};
    switch (inRound) {
        case 0:
            ++curLevel_;
            return post(KovaProtocol::userProfileMgr, "SaveUserProfile", profile());
        case 1:
            return post(KovaProtocol::analyticsMgr, "saveUserSession",
                        R"({"sDt":"2026-12-25 10:05:00","eDt":"2026-12-25 10:06:00","time":60,"level":1})");
        case 2:
            board_ = boards[random_() % boards.size()];
            return post(KovaProtocol::leaderBoardMgr, "GetLeaderBoard",
                        q3d::dumpCompact(Json{{"lbId", nullptr}, {"lbType", board_}}));
        case 3:
            return post(KovaProtocol::leaderBoardMgr, "GetOwnLeaderBoard",
                        q3d::dumpCompact(Json{{"lbId", nullptr}, {"lbType", board_}}));
        default:
            if (++round_ % 4 != 0) return next();
            return post(KovaProtocol::configMgr, "GetConfigs", configs);
    }
}

void SimulatedPlayer::answered(const LoadRequest& request, const std::string& body) {
    if (request.name == "SaveUserProfile" && credential_.empty()) {
        const auto envelope = q3d::parseJson(body);
        if (envelope && envelope->is_object() && envelope->contains("credential"))
            credential_ = (*envelope)["credential"].get<std::string>();
    }
    if (request.name != "GetConfigs") return;
    const auto envelope = q3d::parseJson(body);
    if (!envelope || !envelope->is_object() || !envelope->contains("data") || !(*envelope)["data"].is_array())
        return;
    for (const Json& row : (*envelope)["data"]) {
        if (row.contains("updatedAt") && row["updatedAt"].is_string())
            cursor_ = std::max(cursor_, row["updatedAt"].get<std::string>());
    }
}

}  // namespace kova::load
