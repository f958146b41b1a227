/*
 * Sets the program's rules on top of the JSON library: parsing reports bad input as an empty
 * result instead of an exception, output survives invalid UTF-8, and dates travel as text. The
 * strict integer parser here also serves plain strings.
 */
#include "platform/json.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "platform/log.h"

namespace q3d {

void to_json(Json& j, const DateTime& value) { j = value.toString(); }

void from_json(const Json& j, DateTime& value) {
    if (!j.is_string())
        throw Json::type_error::create(302, "date-time must be text, not " + std::string(j.type_name()), &j);
    auto parsed = DateTime::parse(j.get_ref<const std::string&>());
    if (!parsed) throw Json::type_error::create(302, "not a date-time: " + j.get<std::string>(), &j);
    // Assigned only after both checks pass, so a failed conversion leaves the caller's value as it
    // was.
    value = *parsed;
}

// Indent -1 keeps everything on one line. The replace handler substitutes invalid UTF-8, where the
// library's default would throw.
std::string dumpCompact(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Brackets inside strings do not count, and an escaped quote does not end a string: {"a":[1,"[["]}
// has depth 2. Malformed text is accepted here and left for the parser to judge.
std::size_t jsonNestingDepth(std::string_view text) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<Json> parseJson(std::string_view text) {
    // A deeper tree is refused before it is built: copying or walking it would recurse
    // once per level.
    if (jsonNestingDepth(text) > JsonMaxDepth) return std::nullopt;
    // With exceptions off, a syntax error comes back as a discarded value, which the next line
    // turns into nullopt.
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// The whole trimmed text has to be one decimal number that fits an int: " 42 " gives 42 and "+5"
// gives 5, while "+-5", "4x" and "2147483648" give nullopt.
std::optional<int> tryParseInt32(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars takes '-' but not '+'.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Bad text and a real "0" look the same here; use tryParseInt32 where the difference matters.
int parseInt32(std::string_view text) { return tryParseInt32(text).value_or(0); }

namespace detail {
void throwNotAnInteger(const Json& j) {
    throw Json::type_error::create(302, "expected an integer in range, not " + j.dump(), &j);
}

void logJsonFailure(std::string_view context, const char* what) {
    log::error(context.empty() ? fmt::format("JSON: {}", what) : fmt::format("JSON ({}): {}", context, what));
}
}  // namespace detail

}  // namespace q3d
