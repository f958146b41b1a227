/*
 * Keeps one login session, made of a user id, an access token and a name, and answers requests
 * through deliveries_ or the presenter's callback. Interactive logins go through finishLogin() and
 * restored ones through restoreSession(), and both rely on logInAs() to check the account, get a
 * token and set the session. The session file links runs: a successful login writes it, init()
 * reads it and clearSession() removes it. Being logged in means having a non-empty access token.
 */
#include "platform/sim/SocialLoginService.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/config.h"
#include "platform/device.h"
#include "platform/log.h"

namespace q3d::sim {
namespace {

// Gives the form that ids and names are built from: "  Alice " becomes "alice", and a string of
// spaces becomes "". Only spaces are trimmed, not tabs. The cast to unsigned char is needed
// because std::tolower is undefined for negative values.
std::string normalised(const std::string& account) {
    const std::size_t first = account.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const std::size_t last = account.find_last_not_of(' ');
    std::string name = account.substr(first, last - first + 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::filesystem::path sessionPath() {
    return device().persistentDataPath() / SocialLoginService::SessionFile;
}

}  // namespace

std::string SocialLoginService::userIdFor(const std::string& account) {
    const std::string name = normalised(account);
    if (name.empty()) return "";
    // FNV-1a: stable across builds and machines, unlike std::hash.
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        // Unsigned overflow wraps modulo 2^64, which the hash relies on.
        h *= 1099511628211ULL;
    }
    constexpr std::uint64_t smallest = 100000000000000ULL;  // 15 digits, no leading zero
    // The remainder runs from 0 to 9 * 10^14 - 1, so the sum stays between 100000000000000 and
    // 999999999999999.
    return std::to_string(smallest + h % (9 * smallest));
}

std::string SocialLoginService::displayNameFor(const std::string& account) {
    std::string name = normalised(account);
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

void SocialLoginService::init(const std::function<void(bool)>& onInitComplete,
                              const std::function<void(bool)>& onHideGame) {
    file_.write("init");
    onHideGame_ = onHideGame;
    // Runs before the completion is queued, so a restored login is already in place when
    // onInitComplete is called.
    restoreSession();
    deliveries_.later([this, done = onInitComplete] {
        initialized_ = true;
        file_.write("initComplete", {{"ok", true}});
        if (done) done(true);
    });
}

void SocialLoginService::activateApp() { file_.write("activateApp"); }

void SocialLoginService::logInWithReadPermissions(
    const std::vector<std::string>& permissions,
    const std::function<void(const SocialLoginResult&)>& onDone) {
    file_.write("loginStarted", {{"permissions", permissions}});
    const SocialLoginConfig& settings = config().socialLogin;
    if (presenter_) {
        // The dialog covers the game as the real SDK's own view does.
        gameShown(false);
        presenter_(settings.accounts, [this, onDone](const std::optional<std::string>& account) {
            // The game is reported as shown again before the result is delivered, so onDone does
            // not run while the game counts as hidden.
            gameShown(true);
            finishLogin(account, onDone);
        });
        return;
    }
    std::optional<std::string> account;
    // Left empty when the configuration asks for a cancel, the same value the dialog gives for
    // one.
    if (!settings.cancel) account = settings.account;
    deliveries_.later([this, account, onDone] { finishLogin(account, onDone); });
}

void SocialLoginService::finishLogin(const std::optional<std::string>& account,
                                     const std::function<void(const SocialLoginResult&)>& onDone) {
    SocialLoginResult result;
    // A cancel is checked first, so it wins over a configured failure.
    if (!account) {
        result.cancelled = true;
    } else if (config().socialLogin.fail) {
        result.error = "the simulated login was told to fail";
    } else {
        result.error = logInAs(*account);
    }
    if (result.error.empty() && account) {
        // One account is kept: a new login overwrites the last, while a cancelled or failed one
        // leaves the file as it was.
        std::ofstream out(sessionPath(), std::ios::trunc);
        out << dumpCompact(Json{{"account", *account}}) << '\n';
        if (!out) log::system("Simulated social login: the login cannot be kept for the next run");
    }
    file_.write("loginComplete",
                {{"cancelled", result.cancelled}, {"error", result.error}, {"userId", userId_}});
    if (onDone) onDone(result);
}

// Returns "" on success. Both checks come before setSession(), so a refused account leaves an
// earlier session untouched. The length limit applies to the text as given, surrounding spaces
// included.
std::string SocialLoginService::logInAs(const std::string& account) {
    const std::string id = userIdFor(account);
    if (id.empty() || account.size() > MaxAccountLength) return "not a test account name";
    const std::string token = issuer_ ? issuer_(id) : "";
    if (token.empty()) return "no token can be signed: socialLogin.tokenSecret is not set";
    setSession(id, token);
    name_ = displayNameFor(account);
    return "";
}

void SocialLoginService::restoreSession() {
    std::ifstream in(sessionPath());
    if (!in) return;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto kept = parseJson(text);
    // Text that does not parse to an object gives an empty account, which logInAs() refuses, so a
    // damaged file ends in a log line and no login.
    const std::string account = kept && kept->is_object() ? kept->value("account", std::string()) : "";
    if (const std::string error = logInAs(account); !error.empty())
        log::system("Simulated social login: the kept login is not restored: " + error);
}

void SocialLoginService::graphQuery(const std::string& path,
                                    const std::function<void(const SocialGraphResult&)>& onDone) {
    file_.write("graph", {{"path", path}});
    deliveries_.later([this, path, onDone] {
        SocialGraphResult result;
        // Checked when the answer is delivered, so a logout after the query still turns it into an
        // error.
        if (!isLoggedIn()) {
            result.error = "nobody is logged in";
        } else {
            result.data["id"] = userId_;
            if (path.find("fields=name") != std::string::npos && !name_.empty()) result.data["name"] = name_;
        }
        if (onDone) onDone(result);
    });
}

void SocialLoginService::setSession(const std::string& userId, const std::string& accessToken) {
    userId_ = userId;
    accessToken_ = accessToken;
    file_.write("login", {{"userId", userId}});
}

void SocialLoginService::clearSession() {
    userId_.clear();
    accessToken_.clear();
    name_.clear();
    std::error_code ec;
    // The error code overload keeps a missing file from throwing. Without the removal the next
    // init() would log the account in again.
    std::filesystem::remove(sessionPath(), ec);
    file_.write("logout");
}

void SocialLoginService::gameShown(bool shown) const {
    if (onHideGame_) onHideGame_(shown);
}

}  // namespace q3d::sim
