/*
 * Answers a caller's address with a country and region by exact string match in the settings'
 * table, or else with the default location.
 */
#include "LocationService.h"

#include "platform/json.h"

namespace kova {

std::string LocationService::answer(const std::string& clientAddress) const {
    const auto it = settings_.locationByAddress.find(clientAddress);
    const Location& l = it == settings_.locationByAddress.end() ? settings_.defaultLocation : it->second;
    q3d::Json j;
    j["geolocation_data"] = {{"country_name", l.country_name}, {"region_name", l.region_name}};
    return q3d::dumpCompact(j);
}

}  // namespace kova
