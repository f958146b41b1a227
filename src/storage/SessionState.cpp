/*
 * Gives the session its start values: both version forms come from the package version, and the
 * times start in the past, a day or thirty days before now.
 */
#include "storage/SessionState.h"

#include "platform/device.h"

namespace q3d {

// AppVersionNumeric is computed from AppVersion, which works because AppVersion is declared first
// in the struct and so is initialized first.
SessionState::SessionState()
    : AppVersion(dottedVersion(device().appVersion())),
      AppVersionNumeric(numericVersion(AppVersion)),
      lastAPISchRunDT(DateTime::now().addDays(-30)),
      ServerDateTime(DateTime::now().addDays(-1)),
      appBGDT(DateTime::now().addDays(-30)) {}

std::string SessionState::dottedVersion(const std::string& packageVersion) {
    std::string digits;
    for (char c : packageVersion) {
        if (c != '.') digits += c;
    }
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        if (i + 1 < digits.size()) out += '.';
    }
    return out;
}

int SessionState::numericVersion(const std::string& appVersion) {
    int value = 0;
    for (char c : appVersion) {
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace q3d
