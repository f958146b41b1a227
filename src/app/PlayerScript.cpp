/*
 * Turns a player script into a list of timed steps, or into one error naming the first bad line.
 * parsePlayerScript splits each line into words, checks the time and hands the rest to readStep,
 * which looks the verb up in a table, checks its argument count and fills the step. Parsing stops
 * at the first failure and drops the steps already read, so a caller gets either a whole script or
 * none. readPlayerScript only loads the text and passes it on.
 */
#include "app/PlayerScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

namespace q3d {
namespace {

using Kind = ScriptStep::Kind;

// A verb whose argument is the rest of the line, spaces and all.
constexpr std::size_t kRestOfLine = static_cast<std::size_t>(-1);

// `arguments` counts the words after the verb, so readStep wants that number plus three: "at", the
// time and the verb itself.
struct Verb {
    Kind kind;
    std::size_t arguments;
    const char* usage;
};

const std::map<std::string, Verb, std::less<>>& verbs() {
    static const std::map<std::string, Verb, std::less<>> table = {
        {"tap", {Kind::Tap, 2, "tap X Y"}},
        {"drag", {Kind::Drag, 5, "drag X1 Y1 X2 Y2 DUR"}},
        {"key", {Kind::Back, 1, "key back"}},
        {"screenshot", {Kind::Screenshot, 1, "screenshot FILE"}},
        {"expect-scene", {Kind::ExpectScene, 1, "expect-scene NAME"}},
        {"type", {Kind::Type, kRestOfLine, "type TEXT"}},
        {"quit", {Kind::Quit, 0, "quit"}},
    };
    return table;
}

// The whole word must be a finite number of zero or more: "5px" fails because parsing stops at the
// p, and "inf" or "nan", which from_chars accepts, fail the finite test.
std::optional<double> number(const std::string& s) {
    double v = 0.0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v) || v < 0.0)
        return std::nullopt;
    return v;
}

// The line after its first `count` words and the one blank that follows them.
std::string afterWords(const std::string& line, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos) return "";
    }
    // `at` is the blank that ended the last counted word, so only that one is dropped: "at 2 type
    // hi" gives " hi", its second space kept.
    return line.substr(at + 1);
}

// Reads one step from its words (after "at T"); returns why it cannot be played, or "".
std::string readStep(const std::vector<std::string>& words, const std::string& line,
                     const ScriptLimits& limits, ScriptStep& step) {
    // The caller has made sure there are at least three words.
    const auto verb = verbs().find(words[2]);
    if (verb == verbs().end()) return "unknown step \"" + words[2] + "\"";
    const Verb& v = verb->second;
    std::string usage = "expected \"at T " + std::string(v.usage) + "\"";
    if (v.arguments == kRestOfLine) {
        step.argument = afterWords(line, 3);
        if (step.argument.empty()) return usage;
    } else if (words.size() != v.arguments + 3) {
        return usage;
    }
    step.kind = v.kind;
    switch (v.kind) {
        case Kind::Tap:
        case Kind::Drag: {
            std::vector<double> values;
            for (std::size_t i = 3; i < words.size(); ++i) {
                const auto n = number(words[i]);
                if (!n) return "\"" + words[i] + "\" is not a number of pixels or seconds";
                values.push_back(*n);
            }
            // Only the upper edges need a test, since number() has already refused negatives.
            const auto inside = [&](double x, double y) { return x <= limits.width && y <= limits.height; };
            if (!inside(values[0], values[1]) || (v.kind == Kind::Drag && !inside(values[2], values[3])))
                return "a position is outside the " + std::to_string(limits.width) + "x" +
                       std::to_string(limits.height) + " window";
            step.from = {values[0], values[1]};
            if (v.kind == Kind::Drag) {
                step.to = {values[2], values[3]};
                step.duration = values[4];
            }
            return "";
        }
        case Kind::Back:
            return words[3] == "back" ? "" : "the only key is \"back\"";
        case Kind::Screenshot:
            if (!limits.screenshots) return "a headless run draws nothing to take a screenshot of";
            step.argument = words[3];
            return "";
        case Kind::ExpectScene:
            step.argument = words[3];
            return "";
        case Kind::Type:
        case Kind::Quit:
            return "";
    }
    return "";
}

}  // namespace

PlayerScript parsePlayerScript(std::string_view text, const ScriptLimits& limits) {
    PlayerScript script;
    std::istringstream in{std::string(text)};
    std::string lineText;
    double previous = 0.0;
    bool quits = false;
    for (int line = 1; std::getline(in, lineText); ++line) {
        // getline leaves the carriage return of a Windows line ending, which would otherwise end
        // up in typed text.
        if (lineText.ends_with('\r')) lineText.pop_back();
        std::istringstream lineWords(lineText);
        std::vector<std::string> words;
        for (std::string w; lineWords >> w;) words.push_back(w);
        if (words.empty() || words[0].starts_with('#')) continue;
        const auto fail = [&](const std::string& why) {
            script.steps.clear();
            script.error = "line " + std::to_string(line) + ": " + why;
            return script;
        };
        if (quits) return fail("nothing runs after quit");
        if (words.size() < 3 || words[0] != "at") return fail("expected \"at T STEP ...\"");
        const auto at = number(words[1]);
        if (!at) return fail("\"" + words[1] + "\" is not a number of seconds");
        // Equal times pass. The player walks the steps in order and stops at the first that is not
        // due, so a step out of order would be held up.
        if (*at < previous) return fail("the time goes back from the line before");
        previous = *at;
        ScriptStep step;
        step.at = *at;
        step.line = line;
        if (const std::string why = readStep(words, lineText, limits, step); !why.empty()) return fail(why);
        // Checked when the next step line comes, so blank lines and remarks may still follow a
        // quit.
        quits = step.kind == Kind::Quit;
        // Joining the words would shrink runs of spaces in the typed text, so it is taken from the
        // argument.
        if (step.kind == Kind::Type) {
            step.text = "at " + words[1] + " type " + step.argument;
        } else {
            for (std::size_t i = 0; i < words.size(); ++i) step.text += (i ? " " : "") + words[i];
        }
        script.steps.push_back(std::move(step));
    }
    // A script that plays nothing is a mistake of its writer, not a run to start.
    if (script.steps.empty()) script.error = "the script has no steps";
    return script;
}

PlayerScript readPlayerScript(const std::filesystem::path& file, const ScriptLimits& limits) {
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    // A directory can open as a stream on some systems, so the file type is tested too; the error
    // code keeps that test from throwing.
    if (!std::filesystem::is_regular_file(file, ec) || !in) return {{}, "cannot be read"};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parsePlayerScript(text, limits);
}

}  // namespace q3d
