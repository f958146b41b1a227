#include "platform/sim/SocialLoginService.h"

namespace q3d::sim {

void SocialLoginService::init(const std::function<void(bool)>& onInitComplete,
                              const std::function<void(bool)>& onHideGame) {
    file_.write("init");
    onHideGame_ = onHideGame;
    deliveries_.later([this, done = onInitComplete] {
        initialized_ = true;
        file_.write("initComplete", {{"ok", true}});
        if (done) done(true);
    });
}

void SocialLoginService::activateApp() { file_.write("activateApp"); }

void SocialLoginService::setSession(const std::string& userId, const std::string& accessToken) {
    userId_ = userId;
    accessToken_ = accessToken;
    file_.write("login", {{"userId", userId}});
}

void SocialLoginService::clearSession() {
    userId_.clear();
    accessToken_.clear();
    file_.write("logout");
}

}  // namespace q3d::sim
