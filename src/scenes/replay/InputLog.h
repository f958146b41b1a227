#pragma once
// A recorded level: the level, the mode and the seed it started from, the screen's size in
// pixels (touches are points on it), and every touch fed to the game with the frame (one
// physics step) it was fed in, as JSON lines:
//   {"level":12,"mode":800,"seed":3,"width":540,"height":960}
//   {"step":130,"phase":"began","finger":77,"x":212.5,"y":480.25}
//   {"step":200,"key":"escape","down":true}   (a key: the back key pauses a level)
//   ...
//   {"outcome":"won","hash":"9a0c..."}   (the recording's own end, when the level ended)
// A level run is a function of these: the same lines replayed give the same final state.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input.h"

namespace q3d {

struct InputLogEvent {
    std::uint64_t step = 0;  // the engine frame in which the touch was fed
    TouchPhase phase = TouchPhase::Began;
    std::int64_t finger = 0;
    glm::vec2 point{0.0f};
    std::optional<Key> key;  // set: a key pressed (down) or released instead of a touch
    bool down = false;
};

struct InputLog {
    int level = 1;
    int mode = 800;
    unsigned seed = 1;
    int width = 540;  // a log without a size was recorded on the default screen
    int height = 960;
    std::vector<InputLogEvent> events;
    std::string outcome;  // empty when the recording stopped before the level ended
    std::string hash;
};

// nullopt, with the reason in error, for a file that cannot be read or is not a log.
std::optional<InputLog> readInputLog(const std::filesystem::path& file, std::string& error);
bool writeInputLog(const std::filesystem::path& file, const InputLog& log);

}  // namespace q3d
