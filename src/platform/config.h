#pragma once
// Deployment settings: the backend address, developer ids, store, policy and support
// addresses and the outside SDKs' keys. Read from a JSON file whose member names are the
// field names below; every missing, misspelt or mistyped member keeps its default, so a bad
// file never stops the game. Keys default to empty: nothing secret is built in.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/json.h"

namespace q3d {

// The simulated social-login service's settings ("socialLogin" in the file).
struct SocialLoginConfig {
    // The identity provider the login asks for its tokens (kova-server identity), ending in
    // "/". The game holds no signing key. Empty: no login succeeds.
    std::string serviceUrl;
    // Who a login without a window logs in as, or whether it is cancelled or fails.
    std::string account = "player";
    bool cancel = false;
    bool fail = false;
    // The test accounts the login dialog lists in a window.
    std::vector<std::string> accounts = {"alice", "bob", "carol"};
    Q3D_FIELDS(SocialLoginConfig, serviceUrl, account, cancel, fail, accounts)
};

// The simulated Sign in with Apple's settings ("appleSignIn" in the file).
struct AppleSignInConfig {
    // The identity provider that signs in and issues the identity tokens (kova-server
    // identity), ending in "/". Empty: Sign in with Apple is not offered on this platform.
    std::string serviceUrl;
    // The app the identity tokens are for, as registered with the provider.
    std::string clientId = "quillo";
    // Who the sign-in step signs in as, or whether the player cancels it.
    std::string account = "player";
    bool cancel = false;
    Q3D_FIELDS(AppleSignInConfig, serviceUrl, clientId, account, cancel)
};

struct AppConfig {
    std::string kovaApiServerUrl;  // "" = no backend
    std::string network = "auto";  // "auto" | "online" | "offline"
    std::vector<std::string> developerIds;
    std::string storeUrlAndroid = "https://quillo3d.example/store/android";
    std::string storeUrlIos = "https://quillo3d.example/store/ios";
    std::string privacyPolicyUrl = "https://quillo3d.example/privacy";
    std::string termsUrl = "https://quillo3d.example/terms";
    std::string supportEmail = "support@quillo3d.example";
    std::string attributionDevKey;
    std::string mediationSdkKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    SocialLoginConfig socialLogin;
    AppleSignInConfig appleSignIn;
    // Settings of the simulated ad-mediation SDK (platform/sim/SimAdsSettings.h); an object.
    Json ads = Json::object();

    Q3D_FIELDS(AppConfig, kovaApiServerUrl, network, developerIds, storeUrlAndroid, storeUrlIos,
               privacyPolicyUrl, termsUrl, supportEmail, attributionDevKey, mediationSdkKey, bannerAdUnitId,
               interstitialAdUnitId, rewardedAdUnitId, socialLogin, appleSignIn, ads)
};

// Reads the file. A missing or malformed file gives the defaults with one stderr line
// ("Config <path>: parse error at line L, column C: ..."); unknown members and members of
// the wrong type are warned about one line each.
AppConfig loadConfig(const std::filesystem::path& path);
// Same for text already in memory; name is used in the messages.
AppConfig parseConfig(const std::string& text, const std::string& name);

// The configuration file to read: the --config option when given, else QUILLO_CONFIG, else
// none ("").
std::filesystem::path configPath(const std::string& configOption);

// The process-wide configuration (defaults until set).
const AppConfig& config();
void setConfig(AppConfig value);

}  // namespace q3d
