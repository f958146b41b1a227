#include "storage/PreferenceKeys.h"

#include "platform/datetime.h"
#include "platform/prefs.h"

namespace q3d {

bool CreatePreferenceKeys() {
    auto& store = prefs();
    if (!store.hasKey(PrefKeys::isAPNSRegistered)) store.setString(PrefKeys::isAPNSRegistered, "no");
    if (!store.hasKey(PrefKeys::isReview)) store.setInt(PrefKeys::isReview, 0);
    // HideMode marks a new installation, so it is written only together with installDt.
    if (!store.hasKey(PrefKeys::installDt)) {
        setDateTime(store, PrefKeys::installDt, DateTime::now());
        store.setInt(PrefKeys::HideMode, 100);
    }
    if (!store.hasKey(PrefKeys::lastINTDt)) setDateTime(store, PrefKeys::lastINTDt, DateTime::now());
    return store.save();
}

}  // namespace q3d
