#pragma once
// Number formatting as the game's screens show it: rounding halves to even, and a small
// composite formatter for the patterns the texts use:
//   {n}      the value as is (shortest round-trip form for doubles)
//   {n:00}   zero-padded to the number of zeros ("0.0" adds that many decimals)
//   {n:Dk}   integer zero-padded to k digits
//   {n:Nk}   thousands grouping with k decimals ("N0": 1,234)
//   {{ }}    literal braces
// A bad placeholder (missing argument, unknown format) is copied to the output as it stands.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace q3d {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);
int roundToInt(double value);

// "{0}:{1:00}": 5:07
std::string formatMinSec(int minutes, int seconds);
// "{0:00}:{1:00}": 05:07
std::string formatMinSecPadded(int minutes, int seconds);
// 1234567 -> "1,234,567"
std::string formatGrouped(std::int64_t value);
// An amount gained, as reward labels show it: 25 -> "+25".
std::string formatGain(std::int64_t value);

using FormatArg = std::variant<std::int64_t, double, std::string>;

std::string csFormatArgs(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... Args>
std::string csFormat(std::string_view pattern, const Args&... args) {
    auto toArg = []<class A>(const A& a) -> FormatArg {
        if constexpr (std::is_same_v<A, bool>)
            return std::string(a ? "True" : "False");
        else if constexpr (std::is_integral_v<A>)
            return std::int64_t(a);
        else if constexpr (std::is_floating_point_v<A>)
            return double(a);
        else
            return std::string(a);
    };
    return csFormatArgs(pattern, {toArg(args)...});
}

}  // namespace q3d
