/*
 * Plays a social-network login: it gets an account name from a dialog or the configuration,
 * exchanges it through login_ for a user id, name and token, and holds them as the live session.
 * Fresh logins pass through finishLogin(), a login kept from an earlier run through
 * restoreSession(), and both reach logInAs(), where the session is set. A successful fresh login
 * leaves the account name in a session file for the next start, and clearSession() removes it. The
 * start, the headless login and the profile query post their answers through deliveries_.
 */
#include "platform/sim/SocialLoginService.h"

#include <filesystem>
#include <fstream>

#include "platform/config.h"
#include "platform/device.h"
#include "platform/log.h"

namespace q3d::sim {
namespace {

std::filesystem::path sessionPath() {
    return device().persistentDataPath() / SocialLoginService::SessionFile;
}

}  // namespace

void SocialLoginService::init(const std::function<void(bool)>& onInitComplete,
                              const std::function<void(bool)>& onHideGame) {
    file_.write("init");
    onHideGame_ = onHideGame;
    // The kept login is back before the start completes, as the real SDK's is.
    restoreSession([this, done = onInitComplete] {
        // restoreSession() can call back at once, for instance with no session file, so the
        // completion is posted to keep it out of init(). A failed restore completes with true as
        // well.
        deliveries_.later([this, done] {
            initialized_ = true;
            file_.write("initComplete", {{"ok", true}});
            if (done) done(true);
        });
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
            // The game is given back first, so onDone finds it uncovered.
            gameShown(true);
            finishLogin(account, onDone);
        });
        return;
    }
    std::optional<std::string> account;
    // A configured cancel wins over the account. Both are read now, whereas finishLogin() reads
    // fail when the answer is delivered.
    if (!settings.cancel) account = settings.account;
    deliveries_.later([this, account, onDone] { finishLogin(account, onDone); });
}

void SocialLoginService::finishLogin(const std::optional<std::string>& account,
                                     const std::function<void(const SocialLoginResult&)>& onDone) {
    const auto finish = [this, account, onDone](SocialLoginResult result) {
        // A cancel has no error either, so the account is checked too; the file of an earlier
        // login then stays as it was.
        if (result.error.empty() && account) {
            std::ofstream out(sessionPath(), std::ios::trunc);
            out << dumpCompact(Json{{"account", *account}}) << '\n';
            if (!out) log::system("Simulated social login: the login cannot be kept for the next run");
        }
        file_.write("loginComplete",
                    {{"cancelled", result.cancelled}, {"error", result.error}, {"userId", userId_}});
        if (onDone) onDone(result);
    };
    SocialLoginResult result;
    if (!account) {
        result.cancelled = true;
    } else if (config().socialLogin.fail) {
        result.error = "the simulated login was told to fail";
    } else {
        logInAs(*account, [finish](const std::string& error) {
            SocialLoginResult loggedIn;
            loggedIn.error = error;
            finish(loggedIn);
        });
        return;
    }
    finish(result);
}

void SocialLoginService::logInAs(const std::string& account,
                                 const std::function<void(const std::string&)>& done) {
    if (!login_) {
        done("no identity provider to log in at");
        return;
    }
    login_(account, [this, done](const IssuedLogin& issued) {
        // The name may be missing; id and token may not, since isLoggedIn() goes by the token. A
        // refused login leaves the session before it untouched.
        if (issued.error.empty() && !issued.userId.empty() && !issued.accessToken.empty()) {
            setSession(issued.userId, issued.accessToken);
            name_ = issued.name;
            done("");
            return;
        }
        done(issued.error.empty() ? "the identity provider answered no login" : issued.error);
    });
}

// Calls done whether or not a login came back, since init() waits for it. Without a file that
// happens at once; text that does not parse gives an empty account, which still goes to logInAs(),
// and an error is just logged.
void SocialLoginService::restoreSession(const std::function<void()>& done) {
    std::ifstream in(sessionPath());
    if (!in) {
        done();
        return;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto kept = parseJson(text);
    const std::string account = kept && kept->is_object() ? kept->value("account", std::string()) : "";
    logInAs(account, [done](const std::string& error) {
        if (!error.empty()) log::system("Simulated social login: the kept login is not restored: " + error);
        done();
    });
}

void SocialLoginService::graphQuery(const std::string& path,
                                    const std::function<void(const SocialGraphResult&)>& onDone) {
    file_.write("graph", {{"path", path}});
    // The login is checked at delivery, so a logout after the call yields the error. When logged
    // in, "me?fields=name" answers the id and any known name, "me" the id alone.
    deliveries_.later([this, path, onDone] {
        SocialGraphResult result;
        if (!isLoggedIn()) {
            result.error = "nobody is logged in";
        } else {
            result.data["id"] = userId_;
            if (path.find("fields=name") != std::string::npos && !name_.empty()) result.data["name"] = name_;
        }
        if (onDone) onDone(result);
    });
}

// Sets the live login in memory; the session file is written in finishLogin(), so a login set here
// directly is not kept for the next run.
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
    // The error_code overload does not throw, and a missing file is no error. A file left behind
    // would log the account in again at the next start.
    std::filesystem::remove(sessionPath(), ec);
    file_.write("logout");
}

void SocialLoginService::gameShown(bool shown) const {
    if (onHideGame_) onHideGame_(shown);
}

}  // namespace q3d::sim
