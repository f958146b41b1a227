// The --config file: any text gives a configuration (the defaults at worst), never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/config.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool quiet = [] {
        q3d::log::setStderr(false);
        return true;
    }();
    static_cast<void>(quiet);
    static_cast<void>(q3d::parseConfig(std::string(reinterpret_cast<const char*>(bytes), size), "fuzz"));
    return 0;
}
