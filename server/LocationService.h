#pragma once
// The IP-location stand-in that configuration row 70 points at: a GET answers the country and
// region of the caller's address from the settings' table, in the outside service's form
// {"geolocation_data": {"country_name": …, "region_name": …}}.
#include <string>

#include "ServerSettings.h"

namespace kova {

class LocationService {
  public:
    explicit LocationService(const ServerSettings& settings) : settings_(settings) {}
    std::string answer(const std::string& clientAddress) const;

  private:
    const ServerSettings& settings_;
};

}  // namespace kova
