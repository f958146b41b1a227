#include "platform/sim/SocialLoginService.h"

namespace q3d::sim {

SocialLoginService& SocialLoginService::instance() {
    static SocialLoginService service;
    return service;
}

void SocialLoginService::init(std::function<void(bool)> onInitComplete,
                              std::function<void(bool)> onHideGame) {
    file_.write("init");
    onHideGame_ = std::move(onHideGame);
    deliverLater([this, done = std::move(onInitComplete)] {
        initialized_ = !failInit;
        file_.write("initComplete", {{"ok", initialized_}});
        if (done) done(initialized_);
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

void SocialLoginService::simulateOwnView(bool covering) {
    if (onHideGame_) onHideGame_(!covering);
}

void SocialLoginService::reset() {
    initialized_ = false;
    failInit = false;
    userId_.clear();
    accessToken_.clear();
    onHideGame_ = nullptr;
}

}  // namespace q3d::sim
