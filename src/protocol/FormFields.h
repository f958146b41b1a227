#pragma once
// Names of the form fields of every backend request, in the order the game sends them.
namespace q3d {

struct FormFields {
    static constexpr const char* data = "data";
    static constexpr const char* apiSubType = "apiSubType";
    static constexpr const char* userId = "userId";
    static constexpr const char* firstName = "firstName";
    static constexpr const char* country = "country";
    static constexpr const char* pushDeviceToken = "pushDeviceToken";
    static constexpr const char* appVersion = "appVersion";
    static constexpr const char* os = "os";
    static constexpr const char* loginType = "loginType";
    static constexpr const char* fbAccessToken = "fbAccessToken";
    static constexpr const char* facebookId = "facebookId";
    static constexpr const char* emailId = "emailId";
    static constexpr const char* appId = "appId";
    // The player's credential, issued by the backend on the first save; absent before it.
    static constexpr const char* credential = "credential";
    // Unique per write, so the backend stores a write that is sent again only once.
    static constexpr const char* requestId = "requestId";
    // The identity token of a Sign in with Apple made in this run; absent otherwise.
    static constexpr const char* appleIdentityToken = "appleIdentityToken";
};

}  // namespace q3d
