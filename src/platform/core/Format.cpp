/*
 * Turns numbers and text into display strings using patterns in the style of .NET composite
 * formats, such as "{0:00}:{1}". csFormatArgs scans the pattern and hands each placeholder's
 * argument and style to formatOne, which chooses plain text, a D or N format, or a pattern of
 * zeros. The helpers below it in the call chain handle sign, padding, rounding and grouping. A
 * placeholder that cannot be filled is copied out unchanged instead of raising an error.
 */
#include "platform/format.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include <fmt/format.h>

#include "platform/json.h"

namespace q3d {
namespace {

// Inserts ',' every three digits of the integer part of a plain decimal text.
std::string groupDigits(std::string digits) {
    const std::size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    std::size_t end = digits.find('.');
    if (end == std::string::npos) end = digits.size();
    // Works from the right so that the positions still to visit do not shift: "-1234567.5" gets
    // commas at 5 and then 2, giving "-1,234,567.5". The index is signed because it can drop below
    // zero, and the strict '>' keeps a comma from landing right after the sign.
    for (std::ptrdiff_t i = std::ptrdiff_t(end) - 3; i > std::ptrdiff_t(start); i -= 3)
        digits.insert(std::size_t(i), 1, ',');
    return digits;
}

// The argument must not be text, for which std::get<double> throws; formatOne rules that out
// before any call.
double asDouble(const FormatArg& a) {
    if (const auto* i = std::get_if<std::int64_t>(&a)) return double(*i);
    return std::get<double>(a);
}

// Integer zero-padded to width digits, sign in front.
std::string padded(std::int64_t v, int width) {
    // Negating as unsigned also works for the smallest int64, whose positive value does not fit
    // the signed type. Width leaves out the sign, so -5 at width 2 gives "-05".
    std::string text = fmt::format(
        "{:0{}}", v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v), width);
    return v < 0 ? "-" + text : text;
}

// Fixed-point text of v with the given decimals, zero-padded to width (sign not counted).
// Number formats round halves away from zero, unlike roundHalfEven.
std::string fixed(double v, int decimals, int width) {
    const double scale = std::pow(10.0, double(decimals));
    // Rounding happens before fmt sees the value, because fmt would turn 2.5 into "2" at no
    // decimals where this gives "3".
    const double rounded = std::round(std::abs(v) * scale) / scale;
    std::string text = fmt::format("{:0{}.{}f}", rounded, width, decimals);
    // A value that rounds to zero loses its sign: -0.001 with two decimals is "0.00".
    return (v < 0 && rounded != 0) ? "-" + text : text;
}

// Custom patterns made of '0's with an optional '.' part ("00", "0.0"); empty when the
// pattern is something else.
std::string zeroPattern(const FormatArg& arg, std::string_view style) {
    const std::size_t dot = style.find('.');
    const std::string_view whole = style.substr(0, dot);
    const std::string_view frac = dot == std::string_view::npos ? std::string_view{} : style.substr(dot + 1);
    if (whole.empty() || whole.find_first_not_of('0') != std::string_view::npos ||
        frac.find_first_not_of('0') != std::string_view::npos)
        return {};
    const int decimals = int(frac.size());
    // Integers without decimals skip the conversion to double, which would lose digits above 2^53.
    if (const auto* i = std::get_if<std::int64_t>(&arg); i && decimals == 0)
        return padded(*i, int(whole.size()));
    // The width passed on includes the point and the decimals: "00.0" gives 2 + 2 = 4, so 3.14
    // becomes "03.1".
    return fixed(asDouble(arg), decimals, int(whole.size()) + (decimals ? decimals + 1 : 0));
}

// One placeholder's text, or nullopt when it does not apply to the argument.
std::optional<std::string> formatOne(const FormatArg& arg, std::string_view style) {
    if (style.empty()) {
        if (const auto* s = std::get_if<std::string>(&arg)) return *s;
        if (const auto* i = std::get_if<std::int64_t>(&arg)) return std::to_string(*i);
        return fmt::format("{}", std::get<double>(arg));
    }
    if (std::holds_alternative<std::string>(arg)) return std::nullopt;
    const char kind = char(style[0] & ~0x20);  // D/d, N/n
    const std::string_view digits = style.substr(1);
    // A bare "N" means two decimals and a bare "D" no minimum width. A suffix that is not a number
    // leaves precision empty, and the style is then tried as a zero pattern.
    const auto precision = digits.empty() ? std::optional<int>(kind == 'N' ? 2 : 0) : tryParseInt32(digits);
    if ((kind == 'D' || kind == 'N') && precision && *precision >= 0 && *precision < 100) {
        if (kind == 'N') return groupDigits(fixed(asDouble(arg), *precision, 0));
        const auto* i = std::get_if<std::int64_t>(&arg);
        // D applies to integers only; for a double the placeholder stays in the output as written.
        if (!i) return std::nullopt;
        return padded(*i, *precision);
    }
    std::string text = zeroPattern(arg, style);
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

// nearbyint follows the current rounding mode, which by default sends halves to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4.
double roundHalfEven(double value) { return std::nearbyint(value); }

int roundToInt(double value) { return int(roundHalfEven(value)); }

std::string formatMinSec(int minutes, int seconds) { return csFormat("{0}:{1:00}", minutes, seconds); }

std::string formatMinSecPadded(int minutes, int seconds) {
    return csFormat("{0:00}:{1:00}", minutes, seconds);
}

std::string formatGrouped(std::int64_t value) { return groupDigits(std::to_string(value)); }

std::string formatGain(std::int64_t value) {
    std::string out(1, '+');
    return out += std::to_string(value);
}

std::string csFormatArgs(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A doubled brace stands for one literal brace, so "{{0}}" comes out as "{0}" and is not
        // looked up.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        // A lone '}' or a '{' that is never closed is kept as ordinary text.
        const std::size_t close = c == '{' ? pattern.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += c;
            continue;
        }
        const std::string_view body = pattern.substr(i + 1, close - i - 1);
        const std::size_t colon = body.find(':');
        const auto index = tryParseInt32(body.substr(0, colon));
        std::optional<std::string> text;
        if (index && *index >= 0 && std::size_t(*index) < args.size())
            text = formatOne(args[std::size_t(*index)],
                             colon == std::string_view::npos ? std::string_view{} : body.substr(colon + 1));
        // With two arguments, "{5}" has no match and is copied with its braces.
        out += text ? *text : std::string(pattern.substr(i, close - i + 1));
        i = close;
    }
    return out;
}

}  // namespace q3d
