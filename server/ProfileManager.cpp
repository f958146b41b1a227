#include "ProfileManager.h"

#include <algorithm>

#include "BoardPeriods.h"
#include "ClosedPlayers.h"
#include "Credentials.h"
#include "LevelPace.h"
#include "protocol/KovaProtocol.h"
#include "protocol/LoginTypes.h"
#include "protocol/ProfileBounds.h"
#include "protocol/UserProfile.h"

namespace kova {

using q3d::Json;
using q3d::KovaProtocol;
using q3d::UserProfile;

namespace {

struct Stored {
    UserProfile profile;
    std::int64_t levelAt = 0;
    std::int64_t savedAt = 0;
    std::string appleId;  // the Apple id proven for this player, "" for none
};

std::optional<Stored> load(SqlConnection& c, const std::string& userId) {
    const SqlRows rows =
        c.query("SELECT body, levelAt, savedAt, appleId FROM profiles WHERE userId = ?", {userId});
    if (rows.empty()) return std::nullopt;
    auto parsed = q3d::parseJson(rows[0].text(0));
    if (!parsed) throw SqlError("stored profile of " + userId + " is not JSON");
    return Stored{parsed->get<UserProfile>(), rows[0].integer(1), rows[0].integer(2), rows[0].text(3)};
}

// The Apple id a save leaves on the player. One the save claims is taken on only with an
// identity token that proves it and while no other player holds it (a device that signs in
// onto an existing account claims it before it asks for that account); otherwise the stored
// one stays, as an unproven Facebook id does. Leaving the Apple login needs no proof.
std::string appleIdAfterSave(SqlConnection& c, const KovaRequest& r, const UserProfile& saved,
                             const std::string& stored) {
    if (saved.loginType != q3d::LoginTypes::Apple) return "";
    const std::string& claimed = saved.emailId;
    if (claimed == stored || r.provenAppleId != claimed) return stored;
    // Two players proving the same id at once take turns here, so one of them holds it.
    c.lockKey("apple:" + claimed);
    const bool heldByAnother =
        !c.query("SELECT 1 FROM profiles WHERE appleId = ? AND userId <> ? LIMIT 1", {claimed, saved.userId})
             .empty();
    return heldByAnother ? stored : claimed;
}

// The older save keeps what the stored profile has earned.
void keepProgress(UserProfile& into, const UserProfile& stored) {
    into.curLevel = stored.curLevel;
    into.timeFreeze = stored.timeFreeze;
    into.timeExt = stored.timeExt;
    into.hints = stored.hints;
    into.magnets = stored.magnets;
    into.lives = stored.lives;
    into.stars = stored.stars;
    into.currency = stored.currency;
    into.drCount = stored.drCount;
    into.drId = stored.drId;
    into.drDt = stored.drDt;
}

Json profileList(const SqlRows& rows) {
    Json list = Json::array();
    for (const SqlRow& row : rows) {
        // Unreadable rows are left out, so one of them does not hide the other profiles; load
        // throws instead because a save would build on the row.
        if (auto parsed = q3d::parseJson(row.text(0))) list.push_back(std::move(*parsed));
    }
    return list;
}

// A request without a proven id matches nothing, not even an empty facebookId.
bool provenFor(const KovaRequest& r, const std::string& facebookId) {
    return r.provenFacebookId && *r.provenFacebookId == facebookId;
}

// A device that logs in onto an existing account takes the guest it played as off the boards,
// unless that guest has a login of its own. Its credential stays: writes the device sent as
// the guest may still be on their way.
void removeGuest(SqlConnection& c, const std::string& userId) {
    const auto guest = load(c, userId);
    if (!guest || !guest->profile.facebookId.empty() || !guest->appleId.empty()) return;
    for (const char* table : {"profiles", "board_scores"})
        c.exec(std::string("DELETE FROM ") + table + " WHERE userId = ?", {userId});
    noteRemoval(c, userId);
}

}  // namespace

Answer ProfileManager::handle(const KovaRequest& r) {
    switch (r.code) {
        case KovaProtocol::SaveUserProfile:
            return save(r);
        case KovaProtocol::GetUserProfileByFBId:
            return findByFacebook(r);
        case KovaProtocol::GetUserProfileByAppleId:
            return findByApple(r);
        case KovaProtocol::RemoveMyData:
            return remove(r);
        default:
            return Answer::refused(Answer::UnknownRequest, "not a profile request");
    }
}

Answer ProfileManager::save(const KovaRequest& r) {
    const auto json = r.dataJson();
    if (!json || !json->is_object())
        return Answer::refused(Answer::BadRequest, "data must be a profile as a JSON object");
    const auto parsed = q3d::fromJson<UserProfile>(*json, "SaveUserProfile");
    if (!parsed)
        return Answer::refused(Answer::BadRequest, "data is not a profile: a member has the wrong type");
    UserProfile incoming = *parsed;
    if (incoming.userId.empty()) return Answer::refused(Answer::BadRequest, "the profile has no userId");
    if (incoming.userId.size() > KovaRequest::MaxIdBytes)
        return Answer::refused(Answer::BadRequest, "the profile's userId is too long");
    if (incoming.userId != r.userId)
        return Answer::refused(Answer::BadRequest, "the profile's userId is not the request's userId");
    if (const std::string problem = q3d::profileBoundsError(incoming); !problem.empty())
        return Answer::refused(Answer::BadRequest, problem);
    incoming.fbAccessToken.clear();

    Answer answer;
    db_.transaction([&](SqlConnection& c) {
        c.lockKey("profile:" + incoming.userId);
        if (ClosedPlayers::closed(c, incoming.userId, r.provenFacebookId.value_or(""),
                                  r.provenAppleId.value_or(""))) {
            answer = ClosedPlayers::refusal();
            return;
        }
        // A player's first save is answered with their credential; every later one must carry it.
        const bool firstSave = !r.authenticated;
        if (firstSave && Credentials::issuedTo(c, incoming.userId)) {
            answer = Answer::notAuthorised();
            return;
        }
        const auto stored = load(c, incoming.userId);
        const std::string pace =
            stored ? LevelPace::impossibleJump(stored->profile.curLevel, incoming.curLevel,
                                               BoardPeriods::micros(r.now) - stored->savedAt)
                   : LevelPace::impossibleStart(incoming.curLevel);
        if (!pace.empty()) {
            answer = Answer::refused(Answer::BadRequest, pace);
            return;
        }
        // Issued only with a save that is stored: a refused one would leave a credential nobody holds.
        const std::string issued =
            firstSave ? Credentials::issue(c, incoming.userId, BoardPeriods::micros(r.now)) : "";
        const std::string linked = stored ? stored->profile.facebookId : "";
        UserProfile result = incoming;
        if (result.facebookId != linked && !(provenFor(r, result.facebookId) && !result.facebookId.empty()))
            result.facebookId = linked;
        std::int64_t levelAt = BoardPeriods::micros(r.now);
        int gained = std::max(0, result.curLevel - 1);
        if (stored) {
            const UserProfile& old = stored->profile;
            if (result.curLevel < old.curLevel) keepProgress(result, old);
            result.bnr = std::max(result.bnr, old.bnr);
            result.ints = std::max(result.ints, old.ints);
            result.rv = std::max(result.rv, old.rv);
            gained = std::max(0, result.curLevel - old.curLevel);
            if (gained == 0) levelAt = stored->levelAt;
        }
        const std::string appleId = appleIdAfterSave(c, r, result, stored ? stored->appleId : "");
        c.exec(
            "INSERT INTO profiles (userId, facebookId, appleId, firstName, country, hideMe, curLevel, "
            "levelAt, "
            "savedAt, body) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (userId) DO UPDATE SET "
            "facebookId = excluded.facebookId, appleId = excluded.appleId, firstName = excluded.firstName, "
            "country = excluded.country, hideMe = excluded.hideMe, curLevel = excluded.curLevel, "
            "levelAt = excluded.levelAt, savedAt = excluded.savedAt, body = excluded.body",
            {result.userId, result.facebookId, appleId, result.firstName, result.country,
             std::int64_t{result.hideMe}, std::int64_t{result.curLevel}, levelAt, BoardPeriods::micros(r.now),
             q3d::dumpCompact(Json(result))});
        if (gained > 0) {
            for (const std::string& period : {BoardPeriods::week(r.now), BoardPeriods::month(r.now)}) {
                c.exec(
                    "INSERT INTO board_scores (userId, period, score, achievedAt) VALUES (?, ?, ?, ?) "
                    "ON CONFLICT (userId, period) DO UPDATE SET score = board_scores.score + excluded.score, "
                    "achievedAt = excluded.achievedAt",
                    {result.userId, period, std::int64_t{gained}, levelAt});
            }
        }
        answer = Answer::ok(Json(result));
        answer.credential = issued;
    });
    return answer;
}

Answer ProfileManager::findByFacebook(const KovaRequest& r) {
    if (r.facebookId.empty() || !provenFor(r, r.facebookId))
        return Answer::refused(Answer::NotProven, "the Facebook login could not be verified");
    Answer answer;
    db_.transaction([&](SqlConnection& c) {
        const SqlRows rows =
            c.query("SELECT body, userId FROM profiles WHERE facebookId = ? ORDER BY savedAt, userId",
                    {r.facebookId});
        answer = Answer::ok(profileList(rows));
        if (rows.empty()) return;
        // The game takes the last account over: this device is given its own credential for it,
        // and the guest it played as until now leaves the boards.
        const std::string account = rows.back().text(1);
        answer.credential = Credentials::issue(c, account, BoardPeriods::micros(r.now));
        if (r.authenticated && r.userId != account) removeGuest(c, r.userId);
    });
    return answer;
}

Answer ProfileManager::findByApple(const KovaRequest& r) {
    // The Apple user id travels as "emailId"; only an identity token from the provider proves it.
    if (r.emailId.empty() || r.emailId == "NA")
        return Answer::refused(Answer::BadRequest, "the request names no Apple id");
    if (r.provenAppleId != r.emailId)
        return Answer::refused(Answer::NotProven, "the Apple sign-in could not be verified");
    Answer answer;
    db_.transaction([&](SqlConnection& c) {
        const SqlRows rows = c.query(
            "SELECT body, userId FROM profiles WHERE appleId = ? ORDER BY savedAt, userId", {r.emailId});
        answer = Answer::ok(profileList(rows));
        if (rows.empty()) return;
        const std::string account = rows.back().text(1);
        answer.credential = Credentials::issue(c, account, BoardPeriods::micros(r.now));
        if (r.authenticated && r.userId != account) removeGuest(c, r.userId);
    });
    return answer;
}

Answer ProfileManager::remove(const KovaRequest& r) {
    if (r.userId.empty()) return Answer::refused(Answer::BadRequest, "the request names no userId");
    db_.transaction([&](SqlConnection& c) {
        c.lockKey("profile:" + r.userId);
        const auto stored = load(c, r.userId);
        ClosedPlayers::close(c, r.userId, stored ? stored->profile.facebookId : "",
                             stored ? stored->appleId : "", ClosedPlayers::Deleted,
                             BoardPeriods::micros(r.now));
        erasePlayer(c, r.userId);
    });
    return Answer::ok();
}

void erasePlayer(SqlConnection& c, const std::string& userId) {
    for (const char* table : {"profiles", "board_scores", "sessions", "device_infos", "credentials"})
        c.exec(std::string("DELETE FROM ") + table + " WHERE userId = ?", {userId});
    noteRemoval(c, userId);
}

void noteRemoval(SqlConnection& c, const std::string& userId) {
    // The wall clock, not the request's: the caches follow removals by this column alone.
    c.exec("INSERT INTO board_removals (userId, removedAt) VALUES (?, ?)",
           {userId, BoardPeriods::micros(q3d::DateTime::utcNow())});
}

}  // namespace kova
