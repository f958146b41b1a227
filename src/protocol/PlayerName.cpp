/*
 * Counts, tidies and cuts UTF-8 text by taking every byte not of the form 10xxxxxx as the start of
 * a character.
 */
#include "protocol/PlayerName.h"

namespace q3d::PlayerName {
namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text) {
        if (!continuation(c)) ++n;
    }
    return n;
}

std::string normalized(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (const char c : text) {
        if (blank(c)) {
            // Only remembered here and written before the next non-blank byte, so a trailing run
            // is never output.
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) out += ' ';
        pendingSpace = false;
        out += c;
    }
    return out;
}

std::string capped(std::string_view text, std::size_t limit) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // With limit 3 and "abcd", n is 3 on reaching "d", so the cut falls just before it.
        if (!continuation(text[i]) && n++ == limit) return std::string(text.substr(0, i));
    }
    return std::string(text);
}

}  // namespace q3d::PlayerName
