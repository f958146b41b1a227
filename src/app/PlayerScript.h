#pragma once
// A scripted player's timeline (--script FILE), one step per line:
//   at T tap X Y                   at T key back
//   at T drag X1 Y1 X2 Y2 DUR      at T screenshot FILE
//   at T expect-scene NAME         at T quit
//   at T type TEXT
// T is in game seconds and never earlier than the line before; X and Y are window pixels from
// the top left, inside the window size given (edges included); DUR is the drag's seconds; a
// FILE is a path as written (relative ones start from the working folder, absolute ones go
// where they point); TEXT is the rest of the line after one space, spaces kept. Nothing
// follows a quit. Blank lines and lines starting with # are skipped; a script needs at least
// one step.
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace q3d {

struct ScriptStep {
    enum class Kind { Tap, Drag, Back, Screenshot, ExpectScene, Type, Quit };
    Kind kind = Kind::Quit;
    double at = 0.0;
    glm::vec2 from{0.0f};  // tap and drag
    glm::vec2 to{0.0f};    // drag
    double duration = 0.0;
    std::string argument;  // the screenshot's file, the expected scene, the typed text
    int line = 0;
    std::string text;  // the line as written, for messages
};

// What a line may ask of the run it is played in.
struct ScriptLimits {
    int width = 540;  // positions fall inside this window
    int height = 960;
    bool screenshots = true;  // false: a headless run, nothing is drawn
};

struct PlayerScript {
    std::vector<ScriptStep> steps;
    std::string error;  // "line N: why" for the first line that cannot be played; empty when fine
};

PlayerScript parsePlayerScript(std::string_view text, const ScriptLimits& limits);
PlayerScript readPlayerScript(const std::filesystem::path& file, const ScriptLimits& limits);

}  // namespace q3d
