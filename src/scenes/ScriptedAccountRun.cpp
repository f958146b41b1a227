/*
 * Performs one account action inside the running game, prints the outcome as a line of JSON and
 * asks the engine to quit. startAccountRun puts the runner on an object that survives scene loads,
 * and update then moves it through three waits: for the start signal, for the status callback, and
 * for pending HTTP requests.
 */
#include "scenes/ScriptedAccountRun.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "app/AppManager.h"
#include "app/OrderedJson.h"
#include "platform/config.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/http.h"
#include "storage/PlayerState.h"

namespace q3d {
namespace {

class AccountRunner : public Component {
  public:
    // The uploads the flow started are let finish before the game quits, up to this long.
    static constexpr double UploadWaitSeconds = 25.0;

    AccountRunner(AccountAction action, std::shared_ptr<bool> botDone)
        : action_(std::move(action)), botDone_(std::move(botDone)) {}

    void update() override {
        if (status_) {
            const double waited = engine().time().unscaledTime - reportedAt_;
            // Whichever comes first ends the wait: a status reported at 10 s is printed once
            // nothing is pending, or from 35 s on regardless. Unscaled time keeps a paused or
            // slowed game from stretching it.
            if (http().pending() > 0 && waited < UploadWaitSeconds) return;
            print(action_.kind, *status_);
            // Cleared so the line is printed once; started_ stays true, so the action does not run
            // again either.
            status_.reset();
            return;
        }
        if (started_ || !ready()) return;
        started_ = true;
        // The callback may outlive this component; the handle then tests false and the status is
        // dropped.
        const Handle<AccountRunner> self(this);
        const StatusCallBackDelegate report = [self](int status) {
            if (!self) return;
            self->status_ = status;
            self->reportedAt_ = engine().time().unscaledTime;
        };
        AppManager& app = AppManager::instance();
        switch (action_.kind) {
            case AccountAction::Kind::LinkFacebook: {
                // The simulated service answers for the account asked for.
                AppConfig c = config();
                c.socialLogin.account = action_.account;
                c.socialLogin.cancel = false;
                setConfig(c);
                app.linkFacebookUser(report);
                break;
            }
            case AccountAction::Kind::LogoutFacebook:
                app.FacebookLogout(report);
                break;
            case AccountAction::Kind::LinkApple: {
                // Without an account the configured sign-in settings stay as they are.
                if (!action_.account.empty()) {
                    AppConfig c = config();
                    c.appleSignIn.account = action_.account;
                    c.appleSignIn.cancel = false;
                    setConfig(c);
                }
                app.linkAppleAccount(report);
                break;
            }
            case AccountAction::Kind::None:
                break;
        }
    }

  private:
    // With a bot its flag alone decides, whatever scene is active; otherwise the action waits for
    // "Main".
    bool ready() const {
        if (botDone_) return *botDone_;
        const Scene* scene = engine().activeScene();
        return scene && scene->name() == "Main";
    }

    static void print(AccountAction::Kind kind, int status) {
        OrderedJson line = OrderedJson::object();
        if (kind == AccountAction::Kind::LogoutFacebook)
            line["logout"] = "facebook";
        else
            line["link"] = kind == AccountAction::Kind::LinkApple ? "apple" : "facebook";
        line["status"] = status;
        line["userId"] = playerState().userProfile.userId;
        line["curLevel"] = playerState().userProfile.curLevel;
        std::printf("%s\n", line.dump().c_str());
        // Flushed before quitting, because stdout is usually buffered when it goes to a pipe.
        std::fflush(stdout);
        engine().requestQuit();
    }

    AccountAction action_;
    std::shared_ptr<bool> botDone_;
    bool started_ = false;
    std::optional<int> status_;  // reported, waiting for the uploads
    double reportedAt_ = 0.0;
};

}  // namespace

std::function<void()> startAccountRun(const AccountAction& action, bool afterBot) {
    auto botDone = afterBot ? std::make_shared<bool>(false) : nullptr;
    GameObject& o = engine().createObject("AccountRun");
    engine().dontDestroyOnLoad(o);
    o.addComponent<AccountRunner>(action, botDone);
    // Shares ownership of the flag, so it can be called even after the runner is gone; without a
    // bot it does nothing.
    return [botDone] {
        if (botDone) *botDone = true;
    };
}

}  // namespace q3d
