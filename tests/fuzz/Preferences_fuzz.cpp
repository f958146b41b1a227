// The preference file as found on disk (damaged, edited by hand): loading it either reads
// its values or sets it aside and starts empty, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"
#include "platform/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const std::filesystem::path dir = [] {
        q3d::log::setStderr(false);
        auto d = std::filesystem::temp_directory_path() / ("q3d_fuzz_prefs_" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    const auto file = dir / "prefs.json";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    q3d::PreferenceStore store;
    store.open(file);
    static_cast<void>(store.getInt("gameMode", 800));
    static_cast<void>(store.getString("TimeOnExit"));
    return 0;
}
