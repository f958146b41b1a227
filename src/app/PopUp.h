#pragma once
// One pop-up offer between levels (rate the game, log in with Facebook, share it), built
// fresh for every request; the pop-up screen marks how the player closed it.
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
    int popupCount = 0;  // how often this type was closed before
};

}  // namespace q3d
