#include "platform/config.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/json.h"
#include "platform/log.h"

namespace q3d {
namespace {

AppConfig& current() {
    static AppConfig value;  // kept by a process reset: the program's set-up
    return value;
}

// 1-based line and column of a byte offset (nlohmann reports the byte after the fault).
std::pair<std::size_t, std::size_t> lineAndColumn(const std::string& text, std::size_t byte) {
    byte = std::min(byte, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// Whether the JSON value has the field's type; the conversion itself then cannot fail.
template <class F>
bool fits(const Json& v) {
    if constexpr (std::is_same_v<F, std::string>) {
        return v.is_string();
    } else if constexpr (std::is_same_v<F, bool>) {
        return v.is_boolean();
    } else if constexpr (std::is_same_v<F, Json>) {
        return v.is_object();
    } else if constexpr (HasFields<F>) {
        // A nested group: an object whose known members all fit (unknown ones are ignored).
        if (!v.is_object()) return false;
        // Absent members do not count against the group, but one wrong type rejects all of it:
        // with account "bob" and cancel "yes", the text in a bool field makes socialLogin keep its
        // defaults, account included.
        bool all = true;
        forEachField<F>([&](std::string_view field, auto member) {
            using M = std::remove_cvref_t<decltype(std::declval<F&>().*member)>;
            const auto it = v.find(field);
            if (it != v.end() && !fits<M>(*it)) all = false;
        });
        return all;
    } else {
        // A field of a new type stops the build here until it gets a branch above.
        static_assert(std::is_same_v<F, std::vector<std::string>>);
        if (!v.is_array()) return false;
        for (const auto& e : v)
            if (!e.is_string()) return false;
        return true;
    }
}

}  // namespace

AppConfig parseConfig(const std::string& text, const std::string& name) {
    AppConfig cfg;
    // Measured on the raw text, so a file nested too deeply is turned away before a Json tree is
    // built from it.
    if (jsonNestingDepth(text) > JsonMaxDepth) {
        log::userError(
            fmt::format("Config {}: nested deeper than {} levels; using defaults", name, JsonMaxDepth));
        return cfg;
    }
    Json json;
    // parse_error derives from std::exception, so its handler must come first for the line and
    // column to be reported.
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        const auto [line, column] = lineAndColumn(text, e.byte);
        log::userError(fmt::format("Config {}: parse error at line {}, column {}: {}; using defaults", name,
                                   line, column, e.what()));
        return cfg;
    } catch (const std::exception& e) {
        // e.g. a number out of range (1e999): any fault in reading leaves the defaults.
        log::userError(fmt::format("Config {}: cannot be read: {}; using defaults", name, e.what()));
        return cfg;
    }
    if (!json.is_object()) {
        log::userError(fmt::format("Config {}: the top level must be a JSON object; using defaults", name));
        return cfg;
    }
    // Named references, not a structured binding: the lambda below captures them, which not every
    // compiler of C++20 accepts for bindings.
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        const Json& value = item.value();
        bool known = false;
        forEachField<AppConfig>([&](std::string_view field, auto member) {
            if (field != key) return;
            // Set before the type check, so a member of the wrong type gets the type message and
            // not the unknown-key one as well.
            known = true;
            using F = std::remove_cvref_t<decltype(cfg.*member)>;
            if (fits<F>(value))
                cfg.*member = value.template get<F>();
            else
                log::userError(fmt::format("Config {}: \"{}\" has the wrong type ({}); default kept", name,
                                           key, value.type_name()));
        });
        if (!known) log::userError(fmt::format("Config {}: unknown key \"{}\" ignored", name, key));
    }
    // The type check lets any string through, so the word is checked here; case matters, and
    // "Online" falls back to auto.
    if (cfg.network != "auto" && cfg.network != "online" && cfg.network != "offline") {
        log::userError(
            fmt::format("Config {}: \"network\" must be auto, online or offline, not \"{}\"; using auto",
                        name, cfg.network));
        cfg.network = "auto";
    }
    return cfg;
}

AppConfig loadConfig(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::userError(fmt::format("Config {}: cannot be read; using defaults", path.string()));
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseConfig(text.str(), path.string());
}

std::filesystem::path configPath(const std::string& configOption) {
    // The option wins even if its file does not exist; the failure then shows in loadConfig().
    if (!configOption.empty()) return configOption;
    const char* env = std::getenv("QUILLO_CONFIG");
    return env ? std::filesystem::path(env) : std::filesystem::path();
}

const AppConfig& config() { return current(); }

// Assigns in place: references from config() stay valid and show the new values, but pointers into
// its old strings may not.
void setConfig(AppConfig value) { current() = std::move(value); }

}  // namespace q3d
