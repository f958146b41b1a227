#pragma once
// The game's process exit codes, as the README's table of options gives them.
namespace q3d {

enum class ExitCode : int {
    Ok = 0,
    // A file or folder the run needs cannot be read or written, the saved game cannot be
    // used, or the bot could not play the levels it was asked for.
    Failed = 1,
    // Found before anything runs: a script line, a replay or a scene name that cannot be
    // used; also a script's screenshot that cannot be written.
    Usage = 2,
    // Another game holds the data folder.
    AlreadyRunning = 3,
    // A script's check (expect-scene, type) failed or was left unplayed.
    CheckFailed = 4,
};

constexpr int exitStatus(ExitCode code) { return static_cast<int>(code); }

}  // namespace q3d
