#include "app/AppManager.h"
#include "platform/datetime.h"
#include "platform/prefs.h"
#include "storage/PreferenceKeys.h"

namespace q3d {
namespace {

const char* analyticsEventOf(const std::string& type) {
    if (type == PopUpTypes::APP_REVIEW) return "Review_Popup";
    if (type == PopUpTypes::FB_LOGIN) return "FB_Login_PopUp";
    if (type == PopUpTypes::SHARE) return "Share_PopUp";
    return nullptr;
}

}  // namespace

void AppManager::performActionOnPopUp(const PopUp& popUp) {
    PreferenceStore& store = prefs();
    setDateTime(store, PrefKeys::lastPopUpDt, DateTime::now());
    store.setString(PrefKeys::lastPopUpType, popUp.PopUpType);
    if (!popUp.PopUpType.empty()) store.setInt(popUp.PopUpType, popUp.popupCount + 1);
    store.save();
    if (popUp.PopUpType == PopUpTypes::APP_REVIEW) {
        if (!popUp.BtnOkPressed) return;
        store.setInt(PrefKeys::isReview, 1);
    }
    if (!popUp.BtnOkPressed) return;
    if (const char* evt = analyticsEventOf(popUp.PopUpType)) logAnalyticsEvents(evt, false);
}

}  // namespace q3d
