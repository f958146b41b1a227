/*
 * Reads the ad simulator's settings through a table that maps each known key to a reader and a
 * text naming what it expects. A reader checks type and range first and writes to the settings
 * only when both fit, so a refused value leaves the default standing. Each key is handled on its
 * own: one bad member does not spoil the others.
 */
#include "platform/sim/SimAdsSettings.h"

#include <functional>
#include <map>

#include <fmt/format.h>

#include "platform/log.h"

namespace q3d::sim {
namespace {

using Reader = std::function<bool(const Json&, SimAdsSettings&)>;

// Makes a reader for one numeric member, with both limits included. With negativeAllowed any
// number below zero passes, whatever lo says: loadSeconds takes -5 and 600 but refuses 601.
Reader number(double SimAdsSettings::*member, double lo, double hi, bool negativeAllowed = false) {
    return [=](const Json& v, SimAdsSettings& s) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        if (!(negativeAllowed && d < 0.0) && (d < lo || d > hi)) return false;
        s.*member = d;
        return true;
    };
}

Reader flag(bool SimAdsSettings::*member) {
    return [=](const Json& v, SimAdsSettings& s) {
        if (!v.is_boolean()) return false;
        s.*member = v.get<bool>();
        return true;
    };
}

// `expected` completes the warning "must be ..., not ...", so it has to change together with the
// range in the reader.
struct Member {
    Reader read;
    const char* expected;
};

// Built on first use and shared by later calls. A new setting needs an entry here, or its key is
// reported as unknown.
const std::map<std::string, Member>& members() {
    static const std::map<std::string, Member> table{
        {"fillRate", {number(&SimAdsSettings::fillRate, 0.0, 1.0), "a number from 0 to 1"}},
        {"loadSeconds",
         {number(&SimAdsSettings::loadSeconds, 0.0, 600.0, true), "a number of seconds up to 600"}},
        {"initSeconds", {number(&SimAdsSettings::initSeconds, 0.0, 600.0), "a number from 0 to 600"}},
        {"consentState",
         {[](const Json& v, SimAdsSettings& s) {
              // Written as a whole number: 2.0 is refused just as 3 is.
              if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 2)
                  return false;
              s.consentState = v.get<int>();
              return true;
          },
          "0, 1 or 2"}},
        {"rewardBeforeHidden", {flag(&SimAdsSettings::rewardBeforeHidden), "true or false"}},
        {"initializes", {flag(&SimAdsSettings::initializes), "true or false"}},
        {"displayFails", {flag(&SimAdsSettings::displayFails), "true or false"}},
        {"seed",
         {[](const Json& v, SimAdsSettings& s) {
              // A number too large for the signed 64-bit range reads as negative here and is
              // refused too.
              if (!v.is_number_integer() || v.get<std::int64_t>() < 0) return false;
              s.seed = v.get<std::int64_t>();
              return true;
          },
          "a whole number of 0 or more"}},
    };
    return table;
}

}  // namespace

SimAdsSettings parseSimAdsSettings(const Json& block, const std::string& name) {
    SimAdsSettings settings;
    // A block that is not an object gives all defaults without a warning.
    if (!block.is_object()) return settings;
    for (const auto& [key, value] : block.items()) {
        auto it = members().find(key);
        if (it == members().end()) {
            log::system(fmt::format("Config {}: unknown key \"{}\" ignored", name, key));
        } else if (!it->second.read(value, settings)) {
            log::system(fmt::format("Config {}: \"{}\" must be {}, not {}; default kept", name, key,
                                    it->second.expected, value.dump()));
        }
    }
    return settings;
}

}  // namespace q3d::sim
