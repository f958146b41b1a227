/*
 * Stores a recorded input session as text, one JSON object per line, and loads it back. A header
 * line comes first, then touch and key events in step order, then an optional outcome line.
 * Reading checks each line as it comes and gives up at the first bad one with a message, so a
 * caller never gets half a log. Both directions go through the same name tables, which keeps the
 * written words readable again.
 */
#include "scenes/replay/InputLog.h"

#include <array>
#include <cstddef>
#include <fstream>
#include <utility>

#include "platform/json.h"

namespace q3d {
namespace {

// Name tables of the log's enums, looked up both ways.
template <typename E, std::size_t N>
using NameTable = std::array<std::pair<E, const char*>, N>;

// Linear search by value; the fallback is returned when the table has no row for it, so the writer
// still gets a printable word.
template <typename E, std::size_t N>
const char* nameIn(const NameTable<E, N>& table, E value, const char* fallback) {
    for (const auto& [v, name] : table) {
        if (v == value) return name;
    }
    return fallback;
}

// The match is exact, case included: "began" finds a phase, "Began" gives nullopt and the whole
// line is then refused.
template <typename E, std::size_t N>
std::optional<E> valueIn(const NameTable<E, N>& table, const std::string& name) {
    for (const auto& [v, n] : table) {
        if (name == n) return v;
    }
    return std::nullopt;
}

// These words are the file format: changing one makes logs already saved with it unreadable. The
// count must equal the rows, since a spare row would hold a null name that valueIn then compares
// with a string.
constexpr NameTable<TouchPhase, 4> kPhases = {{
    {TouchPhase::Began, "began"},
    {TouchPhase::Moved, "moved"},
    {TouchPhase::Ended, "ended"},
    {TouchPhase::Canceled, "canceled"},
}};

constexpr NameTable<Key, 12> kKeys = {{
    {Key::Escape, "escape"},
    {Key::Return, "return"},
    {Key::Backspace, "backspace"},
    {Key::Tab, "tab"},
    {Key::Space, "space"},
    {Key::Left, "left"},
    {Key::Right, "right"},
    {Key::Up, "up"},
    {Key::Down, "down"},
    {Key::Delete, "delete"},
    {Key::Home, "home"},
    {Key::End, "end"},
}};

// One key line, or nullopt when a member is missing, of the wrong kind or no key we know.
std::optional<InputLogEvent> keyEventOf(const Json& j) {
    // Only the type of "key" is tested here, because readInputLog calls this function after it has
    // found that member.
    if (!j.contains("step") || !j["step"].is_number_unsigned() || !j["key"].is_string() ||
        !j.contains("down") || !j["down"].is_boolean())
        return std::nullopt;
    const auto key = valueIn(kKeys, j["key"].get<std::string>());
    if (!key) return std::nullopt;
    // The touch members keep their defaults; a set key is what marks the event as a key event.
    InputLogEvent e;
    e.step = j["step"].get<std::uint64_t>();
    e.key = *key;
    e.down = j["down"].get<bool>();
    return e;
}

// One touch line, or nullopt when a member is missing or of the wrong kind.
std::optional<InputLogEvent> eventOf(const Json& j) {
    // Presence is tested before the types below, as indexing a const object needs the member to
    // exist.
    if (!j.is_object() || !j.contains("step") || !j.contains("phase") || !j.contains("finger") ||
        !j.contains("x") || !j.contains("y"))
        return std::nullopt;
    // A step must be a whole number from zero up, while a finger id may be negative and the
    // coordinates may have fractions.
    if (!j["step"].is_number_unsigned() || !j["phase"].is_string() || !j["finger"].is_number_integer() ||
        !j["x"].is_number() || !j["y"].is_number())
        return std::nullopt;
    const auto phase = valueIn(kPhases, j["phase"].get<std::string>());
    if (!phase) return std::nullopt;
    // The empty key marks this event as a touch, which is how writeInputLog later chooses the
    // line's form.
    return InputLogEvent{j["step"].get<std::uint64_t>(),
                         *phase,
                         j["finger"].get<std::int64_t>(),
                         glm::vec2(j["x"].get<float>(), j["y"].get<float>()),
                         std::nullopt,
                         false};
}

// The screen sizes a replay accepts, as --size does.
constexpr int kSmallestScreen = 160;
constexpr int kLargestScreen = 8192;

// A size member of the header: absent keeps the default; false when it is not a size.
bool sizeOf(const Json& header, const char* name, int& size) {
    const auto it = header.find(name);
    if (it == header.end()) return true;
    // Negative and fractional numbers fail the first test. The range is compared in 64 bits before
    // narrowing to int, so 4294967456 is refused instead of possibly turning into 160. Both limits
    // are accepted: 160 passes, 159 does not.
    if (!it->is_number_unsigned() || it->get<std::uint64_t>() < kSmallestScreen ||
        it->get<std::uint64_t>() > kLargestScreen)
        return false;
    size = it->get<int>();
    return true;
}

}  // namespace

// On failure `error` holds the reason, with the line number where one applies; on success it is
// left untouched.
std::optional<InputLog> readInputLog(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "the file cannot be opened";
        return std::nullopt;
    }
    InputLog log;
    std::string line;
    int lineNo = 0;
    bool header = false;
    while (std::getline(in, line)) {
        // Blank lines are counted before they are skipped, so the number in a message matches the
        // one a text editor shows.
        ++lineNo;
        if (line.empty()) continue;
        const auto j = parseJson(line);
        const std::string at = "line " + std::to_string(lineNo) + ": ";
        if (!j || !j->is_object()) {
            error = at + "not a JSON object";
            return std::nullopt;
        }
        // The first line that is not blank has to be the header; every later one is an outcome or
        // an event.
        if (!header) {
            const Json& h = *j;
            if (!h.contains("level") || !h["level"].is_number_integer() || !h.contains("mode") ||
                !h["mode"].is_number_integer() || !h.contains("seed") || !h["seed"].is_number_unsigned()) {
                error = at + "the first line must give the level, the mode and the seed";
                return std::nullopt;
            }
            log.level = h["level"].get<int>();
            log.mode = h["mode"].get<int>();
            log.seed = h["seed"].get<unsigned>();
            if (log.level < 1 || (log.mode != 800 && log.mode != 900)) {
                error = at + "no such level or mode";
                return std::nullopt;
            }
            // Either size may be absent, in which case the log keeps its default for it.
            if (!sizeOf(h, "width", log.width) || !sizeOf(h, "height", log.height)) {
                error = at + "the screen's width and height must be whole pixels from " +
                        std::to_string(kSmallestScreen) + " to " + std::to_string(kLargestScreen);
                return std::nullopt;
            }
            header = true;
        } else if (j->contains("outcome")) {
            // Tested before the events, so a line with an outcome is never read as a touch or key.
            // Reading goes on afterwards, and a second outcome line would replace this one.
            log.outcome = j->value("outcome", "");
            log.hash = j->value("hash", "");
        } else if (auto e = j->contains("key") ? keyEventOf(*j) : eventOf(*j)) {
            // Equal steps are allowed, since several inputs can fall in one step: 5, 5, 7 is
            // accepted, 5, 4 is not. Events of the same step keep their order in the file.
            if (!log.events.empty() && e->step < log.events.back().step) {
                error = at + "steps go back in time";
                return std::nullopt;
            }
            log.events.push_back(*e);
        } else {
            error = at + "not a touch (step, phase, finger, x, y) or a key (step, key, down)";
            return std::nullopt;
        }
    }
    // Also reached when the file holds nothing but blank lines.
    if (!header) {
        error = "the file is empty";
        return std::nullopt;
    }
    return log;
}

bool writeInputLog(const std::filesystem::path& file, const InputLog& log) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) return false;
    // The header goes out first because readInputLog refuses anything else there. An existing file
    // has already been emptied by the open above.
    out << dumpCompact(Json{{"level", log.level},
                            {"mode", log.mode},
                            {"seed", log.seed},
                            {"width", log.width},
                            {"height", log.height}})
        << "\n";
    for (const InputLogEvent& e : log.events) {
        // A key line carries no phase, finger or point, and its "key" member is what sends it to
        // keyEventOf on reading.
        if (e.key) {
            out << dumpCompact(
                       Json{{"step", e.step}, {"key", nameIn(kKeys, *e.key, "escape")}, {"down", e.down}})
                << "\n";
            continue;
        }
        out << dumpCompact(Json{{"step", e.step},
                                {"phase", nameIn(kPhases, e.phase, "moved")},
                                {"finger", e.finger},
                                {"x", e.point.x},
                                {"y", e.point.y}})
            << "\n";
    }
    // The hash is saved only together with an outcome; without one the line is left out and both
    // read back as the log's defaults.
    if (!log.outcome.empty()) out << dumpCompact(Json{{"outcome", log.outcome}, {"hash", log.hash}}) << "\n";
    return static_cast<bool>(out);
}

}  // namespace q3d
