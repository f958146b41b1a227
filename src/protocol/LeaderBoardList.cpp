/*
 * Turns a leaderboard answer into rows, converting each member by the type of the LeaderBoard
 * field it fills. Odd members fall back to empty text or 0 and do not fail the list.
 */
#include "protocol/LeaderBoardList.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace q3d {

namespace {

std::string textOf(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer() || v.is_number_unsigned()) return v.dump();
    if (v.is_number_float()) return v.dump();
    // Null, booleans, lists and objects have no text here.
    return {};
}

// A number (the rank) outside 32 bits or not a whole number is none: 0.
int wholeNumberOf(const Json& v) {
    std::int64_t r = 0;
    if (v.is_number_integer()) {
        r = v.get<std::int64_t>();
    } else if (v.is_string()) {
        const std::string s = v.get<std::string>();
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), r);
        // The whole string must be a number: "12" gives 12, but "12th", " 12" and "+12" give 0.
        if (ec != std::errc() || end != s.data() + s.size()) return 0;
    } else {
        return 0;
    }
    // Checked while still 64 bits wide, so 3000000000 becomes 0 and is not cut down to a wrong
    // rank.
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(r);
}

}  // namespace

std::vector<LeaderBoard> readLeaderBoardList(const Json& data) {
    if (data.is_null()) return {};
    if (!data.is_array()) throw std::runtime_error("a leaderboard answer that is not a list");
    std::vector<LeaderBoard> rows;
    rows.reserve(data.size());
    for (const Json& e : data) {
        if (!e.is_object()) continue;
        LeaderBoard row;
        forEachField<LeaderBoard>([&](std::string_view name, auto member) {
            const auto it = e.find(name);
            // Leaves only the lambda: this field keeps its default and the next one is still read.
            if (it == e.end()) return;
            using F = std::remove_cvref_t<decltype(row.*member)>;
            // A LeaderBoard field of a third type stops the build here until it gets a conversion.
            static_assert(std::is_same_v<F, std::string> || std::is_same_v<F, int>);
            if constexpr (std::is_same_v<F, std::string>) {
                row.*member = textOf(*it);
            } else {
                row.*member = wholeNumberOf(*it);
            }
        });
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace q3d
