/*
 * Holds the single Globals object and builds it on the first call to instance(). Reset swaps in a
 * freshly constructed object, and the Storage layer of the process reset triggers the same swap,
 * so a reference taken before a reset must not be used after it.
 */
#include "storage/Globals.h"

#include <memory>

#include "platform/device.h"
#include "platform/process_reset.h"

namespace q3d {

const ProcessResetJoin joinedGlobals(ResetLayer::Storage, [] { Globals::reset(); });

namespace {
std::unique_ptr<Globals> instance_;
}

Globals::Globals()
    : AppVersion(dottedVersion(device().appVersion())),
      AppVersionNumeric(numericVersion(AppVersion)),
      lastAPISchRunDT(DateTime::now().addDays(-30)),
      ServerDateTime(DateTime::now().addDays(-1)),
      appBGDT(DateTime::now().addDays(-30)),
      lastIntShownDT(DateTime::now()),
      INT_REQUEST_DT(DateTime::now().addDays(-30)),
      RV_REQUEST_DT(DateTime::now().addDays(-30)) {}

Globals& Globals::instance() {
    if (!instance_) instance_ = std::make_unique<Globals>();
    return *instance_;
}

void Globals::reset() { instance_ = std::make_unique<Globals>(); }

std::string Globals::dottedVersion(const std::string& packageVersion) {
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

int Globals::numericVersion(const std::string& appVersion) {
    int value = 0;
    for (char c : appVersion) {
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace q3d
