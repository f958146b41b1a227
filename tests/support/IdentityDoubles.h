/*
 * Keeps the callbacks of identity calls in member slots until the test answers them. A call from
 * the game fills a slot and records itself; a test method empties the slot and runs the callback.
 * Pending queries just ask whether a slot is filled, and answering an empty slot calls nothing.
 */
#pragma once
// Scripted stand-ins for the two identity services: every call is recorded and every answer
// waits until the test gives it, so a test can act while a login is still open.
//   auto& social = installDouble<ScriptedSocialLogin>(setSocialLogin);
//   AppManager::instance().linkFacebookUser(cb);
//   social.completeLogin("fb-1", "token");   social.answerGraph({{"name", "Alice"}});
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/applesignin.h"
#include "platform/sociallogin.h"

namespace q3d::test {

// Each kind of request has one slot, so a second login before the first is answered replaces its
// callback. Both calls are recorded, but only the later one hears the answer.
class ScriptedSocialLogin final : public SocialLoginSdk {
  public:
    std::vector<std::vector<std::string>> logins;  // the permissions of each login asked for
    std::vector<std::string> graphPaths;
    int logOuts = 0;
    // Starts out true; a test of the initialization path sets it to false first.
    bool initialized = true;

    bool loginPending() const { return static_cast<bool>(onLogin_); }
    bool graphPending() const { return static_cast<bool>(onGraph_); }

    void completeLogin(const std::string& userId, const std::string& token) {
        // The session is stored before the callback runs, so a callback that asks for the token or
        // user id sees the new login.
        setSession(userId, token);
        answerLogin({});
    }
    // Cancelling or failing leaves any earlier session in place.
    void cancelLogin() { answerLogin({true, ""}); }
    void failLogin(const std::string& error) { answerLogin({false, error}); }
    void completeInit(bool ok) {
        // Set before the callback, and also when no init call is waiting.
        initialized = ok;
        if (auto done = std::exchange(onInit_, {})) done(ok);
    }
    void answerGraph(const Json& data) { answerGraphWith({"", data}); }
    void failGraph(const std::string& error) { answerGraphWith({error, Json::object()}); }

    bool isInitialized() const override { return initialized; }
    // The second callback is not kept, so it is never called.
    void init(const std::function<void(bool)>& onInitComplete, const std::function<void(bool)>&) override {
        onInit_ = onInitComplete;
    }
    void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                  const std::function<void(const SocialLoginResult&)>& onDone) override {
        logins.push_back(permissions);
        onLogin_ = onDone;
    }
    void graphQuery(const std::string& path,
                    const std::function<void(const SocialGraphResult&)>& onDone) override {
        graphPaths.push_back(path);
        onGraph_ = onDone;
    }
    void logOut() override {
        ++logOuts;
        // Only the session is cleared; a login or graph query still waiting can be answered
        // afterwards.
        clearSession();
    }
    // The token alone decides: a session with a user id but an empty token counts as logged out.
    bool isLoggedIn() const override { return !token_.empty(); }
    std::string accessToken() const override { return token_; }
    std::string userId() const override { return userId_; }
    void setSession(const std::string& userId, const std::string& token) override {
        userId_ = userId;
        token_ = token;
    }
    void clearSession() override { setSession("", ""); }

  private:
    void answerLogin(const SocialLoginResult& result) {
        // The slot is emptied before the call, so a callback that starts another login fills it
        // anew and that request stays pending.
        if (auto done = std::exchange(onLogin_, {})) done(result);
    }
    void answerGraphWith(const SocialGraphResult& result) {
        if (auto done = std::exchange(onGraph_, {})) done(result);
    }

    std::function<void(bool)> onInit_;
    std::function<void(const SocialLoginResult&)> onLogin_;
    std::function<void(const SocialGraphResult&)> onGraph_;
    std::string userId_;
    std::string token_;
};

// Login and credential state each hold a pair of callbacks, one for success and one for failure.
// An answer uses one of the pair and drops the other, so a request is answered at most once.
class ScriptedAppleSignIn final : public AppleSignInSdk {
  public:
    bool supported = true;
    int logins = 0;
    std::vector<std::string> stateQueries;

    bool loginPending() const { return static_cast<bool>(onSuccess_); }
    bool revocationWatched() const { return static_cast<bool>(onRevoked_); }

    void succeed(const AppleCredential& credential) {
        // Cleared before the callback runs: if that callback logs in again, clearing afterwards
        // would wipe the new request's failure callback.
        onFailure_ = {};
        if (auto done = std::exchange(onSuccess_, {})) done(credential);
    }
    void fail(const std::string& code, const std::string& error) {
        // Dropping the success callback also makes loginPending() false after a failure.
        onSuccess_ = {};
        if (auto done = std::exchange(onFailure_, {})) done(code, error);
    }
    void answerState(AppleCredentialState state) {
        onStateError_ = {};
        if (auto done = std::exchange(onState_, {})) done(state);
    }
    void failState(const std::string& error) {
        onState_ = {};
        if (auto done = std::exchange(onStateError_, {})) done(error);
    }
    void revoke() {
        // The listener stays in place after the call, so a test can revoke more than once.
        if (onRevoked_) onRevoked_();
    }

    bool isSupported() const override { return supported; }
    void login(const std::function<void(const AppleCredential&)>& onSuccess,
               const std::function<void(const std::string&, const std::string&)>& onFailure) override {
        ++logins;
        onSuccess_ = onSuccess;
        onFailure_ = onFailure;
    }
    void credentialState(const std::string& userId, const std::function<void(AppleCredentialState)>& onState,
                         const std::function<void(const std::string&)>& onError) override {
        stateQueries.push_back(userId);
        onState_ = onState;
        onStateError_ = onError;
    }
    // Setting an empty function stops the watching, and revoke() then does nothing.
    void setRevokedListener(const std::function<void()>& onRevoked) override { onRevoked_ = onRevoked; }

  private:
    std::function<void(const AppleCredential&)> onSuccess_;
    std::function<void(const std::string&, const std::string&)> onFailure_;
    std::function<void(AppleCredentialState)> onState_;
    std::function<void(const std::string&)> onStateError_;
    std::function<void()> onRevoked_;
};

}  // namespace q3d::test
