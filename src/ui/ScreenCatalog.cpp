/*
 * Turns the JSON text of the screen catalog into two maps, one of flags by screen type and one of
 * screen lists by scene name. game() reads the file and hands its text to parse(), which skips a
 * bad entry and keeps the rest. Lookups answer with defaults for what the maps lack, so callers
 * need no error path.
 */
#include "ui/ScreenCatalog.h"

#include <fstream>
#include <sstream>

#include "platform/device.h"
#include "platform/json.h"
#include "platform/log.h"

namespace q3d {
namespace {

// Order and duplicates are kept. A list of "Loader" and 7 yields Loader alone and logs the 7,
// since an entry that is not a string counts as unknown.
std::vector<ScreenType> screenList(const Json& list, const std::string& name) {
    std::vector<ScreenType> out;
    if (!list.is_array()) return out;
    for (const Json& entry : list) {
        const auto type = entry.is_string() ? screenTypeFromName(entry.get<std::string>()) : std::nullopt;
        if (type) {
            out.push_back(*type);
        } else {
            log::error(name + ": unknown screen " + entry.dump());
        }
    }
    return out;
}

// Only a real JSON true sets a flag; 1 or "true" in quotes reads as false, without a log line.
bool flag(const Json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

ScreenCatalog ScreenCatalog::parse(const std::string& text, const std::string& name) {
    ScreenCatalog catalog;
    const std::optional<Json> root = parseJson(text);
    if (!root || !root->is_object()) {
        log::error(name + ": not a JSON object");
        return catalog;
    }
    if (auto screens = root->find("screens"); screens != root->end() && screens->is_object()) {
        for (const auto& [screenName, entry] : screens->items()) {
            const auto type = screenTypeFromName(screenName);
            if (!type || !entry.is_object()) {
                log::error(std::string(name).append(": unknown screen ").append(screenName));
                continue;
            }
            catalog.flags_[*type] = {flag(entry, "destroyIt"), flag(entry, "isSmallScreen"),
                                     flag(entry, "animationOff")};
        }
    }
    if (auto scenes = root->find("scenes"); scenes != root->end() && scenes->is_object()) {
        for (const auto& [sceneName, entry] : scenes->items()) {
            if (!entry.is_object()) continue;
            // A missing list falls back to an empty array, so a scene may give just one of the
            // two.
            catalog.scenes_[sceneName] = {screenList(entry.value("placed", Json::array()), name),
                                          screenList(entry.value("templates", Json::array()), name)};
        }
    }
    return catalog;
}

const ScreenCatalog& ScreenCatalog::game() {
    // The lambda runs on the first call only. A failed read is kept as well: the catalog then
    // stays empty until the program restarts.
    static const ScreenCatalog catalog = [] {
        const auto path = device().assetsPath() / "content" / "screens.json";
        std::ifstream in(path);
        if (!in) {
            log::error("Screen catalog missing: " + path.string());
            return ScreenCatalog{};
        }
        std::ostringstream text;
        text << in.rdbuf();
        return parse(text.str(), path.string());
    }();
    return catalog;
}

// A screen without an entry gets all three flags false: kept after its pop, full size and sliding.
ScreenFlags ScreenCatalog::flags(ScreenType screen) const {
    auto it = flags_.find(screen);
    return it == flags_.end() ? ScreenFlags{} : it->second;
}

SceneScreens ScreenCatalog::scene(const std::string& sceneName) const {
    auto it = scenes_.find(sceneName);
    return it == scenes_.end() ? SceneScreens{} : it->second;
}

}  // namespace q3d
