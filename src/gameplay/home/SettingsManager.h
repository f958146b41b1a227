#pragma once
// The settings page: the sound and vibration switches, the account buttons for the player's
// login state, and the developer panel, shown to developer accounts only.
// The Facebook buttons open the Facebook screen; Sign in with Apple runs behind the loader
// where the platform offers it and explains itself where it does not.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/ui.h"

namespace q3d {

class HomePageManager;
class LevelChestManager;
class StarChestManager;

class SettingsManager : public Component {
  public:
    enum class FbAction { Login, Logout };

    Handle<GameObject> dialogPanel;
    bool soundEnabled = true;
    bool vibrateEnabled = true;
    bool musicEnabled = false;
    Handle<GameObject> soundOnIcon, soundOffIcon, vibrateOnIcon, vibrateOffIcon, musicOnIcon, musicOffIcon;
    static constexpr const char* soundKey = "sounds";
    static constexpr const char* vibrateKey = "vibrate";
    static constexpr const char* musicKey = "music";
    Handle<Button> btnFbLogIn, btnFbLogOut, btnAppleLogIn, btnAppleLogOut;
    Handle<GameObject> devPanel;
    Handle<HomePageManager> homePageManager;
    Handle<LevelChestManager> levelChestManager;
    Handle<StarChestManager> starChestManager;

    void ToggleSound();
    void ToggleVibrate();
    // The background music: off until the player turns it on here.
    void ToggleMusic();
    void onBtnFbLoginClick();
    void onBtnFbLogoutClick();
    void onBtnAppleLoginClick();
    void onBtnAppleLogoutClick();
    void setDialogSize();
    void updateSyncBtnUI();
    void onBtnTestScreens();
    void onBtnMediationDebug();
    void onBtnGetDiamonds();
    void onBtnTestCrashException();

    // The Facebook screen: logs in or out, then onFbScreenPop(status).
    void openFacebookScreen(FbAction action);
    void onFbScreenPop(int status);
    static bool appleSignInSupported();
    void onAppleLoginCallback(int status);

    void start() override;

  private:
    Task linkAppleAfterLoader();
    void showSwitch(const Handle<GameObject>& on, const Handle<GameObject>& off, bool enabled);
    void refreshAfterLogin();
};

}  // namespace q3d
