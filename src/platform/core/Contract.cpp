#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/contract.h"
#include "platform/log.h"

namespace q3d::detail {

void assertFailed(const char* condition, const char* message, const char* file, int line) {
    const std::string text =
        std::string(file) + ":" + std::to_string(line) + ": " + message + " (" + condition + " is false)";
    log::error(text);
    // The log may go only to its file; the developer watching the terminal must see it too.
    std::fprintf(stderr, "quillo3d: %s\n", text.c_str());
    std::abort();
}

}  // namespace q3d::detail
