/*
 * Splits a form body at "&" and then at "=", and unescapes each name and value on its own. One
 * malformed escape rejects the whole body.
 */
#include "protocol/FormCodec.h"

namespace q3d {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%') {
            // Two digits must follow: "%4" has size 2 and fails here, while "%41" passes and gives
            // 4 * 16 + 1 = 65, "A".
            if (i + 2 >= s.size()) return std::nullopt;
            const int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

std::optional<FormCodec::Fields> FormCodec::decode(std::string_view body) {
    Fields fields;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view part = body.substr(start, end - start);
        start = end + 1;
        // Doubled, leading or trailing "&" adds no field.
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        // Splitting comes before unescaping, so "%26" and "%3D" stay data. Only the first "="
        // separates: "a=b=c" has the value "b=c", and "a" alone an empty one.
        auto name = unescape(part.substr(0, eq));
        auto value = unescape(eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1));
        if (!name || !value) return std::nullopt;
        fields.emplace_back(std::move(*name), std::move(*value));
    }
    return fields;
}

}  // namespace q3d
