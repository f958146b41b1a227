// AppManager: the player's country, from the location service or, until that answers, from
// the platform's region setting.
#include <fmt/format.h>

#include "app/AppManager.h"
#include "app/CountryTable.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "protocol/FeaturesTypes.h"
#include "storage/DatabaseManager.h"
#include "storage/PlayerState.h"
#include "storage/PreferenceKeys.h"

namespace q3d {

namespace {

// The location service is someone else's; it gets the backend's patience.
constexpr double locationTimeoutSeconds = 20.0;
constexpr std::size_t MaxCountryNameBytes = 64;
constexpr const char* UnknownCountry = "UnKnown";

// The current profile, or the stored one when none is current yet.
UserProfile currentProfile() {
    UserProfile profile = playerState().userProfile;
    if (profile.userId.empty())
        profile = DatabaseManager::instance().GetUserProfile().row.value_or(UserProfile{});
    return profile;
}

// Takes the country of a location answer; false when the answer holds none.
bool applyLocation(const std::string& body) {
    try {
        const auto j = parseJson(body);
        if (!j) throw std::runtime_error("the location answer is not JSON");
        if (j->is_null()) {
            log::debug("J is NULL ");
            return false;
        }
        log::debug(dumpCompact(*j));
        const std::string country = j->at("geolocation_data").at("country_name").get<std::string>();
        // The name is stored and sent with every later request: keep it to a name's size.
        if (country.empty() || country.size() > MaxCountryNameBytes) {
            log::error(fmt::format("Location: country name of {} bytes refused", country.size()));
            return false;
        }
        log::debug("Country: " + country);
        UserProfile profile = currentProfile();
        profile.country = country;
        // The service's answer replaces a guess from the region setting for good.
        prefs().deleteKey(PrefKeys::CountryFromRegion);
        AppManager::instance().updateUserProfile(profile, true);
        if (country == "United States") {
            const std::string region = j->at("geolocation_data").at("region_name").get<std::string>();
            if (region == "California") prefs().setInt(PrefKeys::CCPA, 100);
            log::debug("State: " + region);
        }
        return true;
    } catch (const std::exception& e) {
        log::debug(std::string("Catched Exception:") + e.what() + "\n" + "at AppManager.getIPLocation");
        return false;
    }
}

}  // namespace

bool AppManager::isCountryWanted() const {
    const std::string& country = playerState().userProfile.country;
    if (country == UnknownCountry) return true;
    return prefs().hasKey(PrefKeys::CountryFromRegion) &&
           prefs().getString(PrefKeys::CountryFromRegion) == country;
}

void AppManager::getIPLocation() {
    const auto row = GetFeaturesConfig(FeaturesTypes::IPBasedLocation);
    if (!row) return;
    log::debug("URL: " + row->tag1);
    HttpOptions options;
    options.connectTimeout = locationTimeoutSeconds;
    options.totalTimeout = locationTimeoutSeconds;
    locationLookupPending_ = true;
    http().get(row->tag1, options, [](const HttpResponse& response) {
        AppManager& app = AppManager::instance();
        app.locationLookupPending_ = false;
        bool answered = false;
        if (!response.ok()) {
            log::debug("Ip Response is NULL ");
        } else if (response.body.empty()) {
            log::debug("J is NULL ");
        } else {
            answered = applyLocation(response.body);
        }
        if (!answered) app.takeRegionCountry();
    });
}

void AppManager::takeRegionCountry() {
    if (!isCountryWanted()) return;
    const std::string name = CountryTable::nameOf(device().regionCode());
    if (name.empty() || name == playerState().userProfile.country) return;
    log::debug("Country from the region setting: " + name);
    // The mark goes to disk before the profile, so a later start knows the country for a guess
    // and asks the location service again.
    prefs().setString(PrefKeys::CountryFromRegion, name);
    if (!prefs().save()) log::error("takeRegionCountry: the guess is not marked on disk");
    UserProfile profile = currentProfile();
    profile.country = name;
    updateUserProfile(profile, false);
}

}  // namespace q3d
