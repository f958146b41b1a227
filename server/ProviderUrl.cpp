/*
 * Cuts an http or https address at the first slash after its host; text without that slash is
 * refused.
 */
#include "ProviderUrl.h"

#include <regex>
#include <stdexcept>

namespace kova {

ProviderUrl ProviderUrl::parse(const std::string& url, const std::string& setting) {
    static const std::regex form(R"(^(https?://[^/]+)(/.*)$)");
    std::smatch m;
    if (!std::regex_match(url, m, form)) throw std::runtime_error(setting + " must be http://host:port/path");
    return {m[1], m[2]};
}

}  // namespace kova
