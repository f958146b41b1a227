#pragma once
// One scheduled pop-up offer (rating, log-in, share), built fresh on every request; the
// pop-up screen marks the button pressed and hands it back to performActionOnPopUp.
#include <string>

namespace q3d {

namespace PopUpTypes {
inline constexpr const char* PUSH_POPUP = "PUSH_POPUP";
inline constexpr const char* INFO_POPUP = "INFO_POPUP";
inline constexpr const char* FB_LOGIN = "FB_LOGIN_POPUP";
inline constexpr const char* APP_REVIEW = "POPUP_APP_REVIEW";
inline constexpr const char* SHARE = "POPUP_SHARE";
}  // namespace PopUpTypes

struct PopUp {
    std::string PopUpType;
    std::string Title;
    std::string Message;
    std::string BtnOkText;
    std::string BtnCancelText;
    bool BtnOkPressed = false;
    bool BtnCancelPressed = false;
    bool doShow = false;
    int popupCount = 0;  // times this type was closed before
};

// What a tapped push notification asks for.
struct pushUserData {
    std::string targetScene;
    std::string targetPanel;
};

}  // namespace q3d
