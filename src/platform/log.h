#pragma once
// The game's log: debug lines, error lines and system lines, written to a log file in the
// data folder (and to recording sinks), never to stderr. The debug switch (off at start-up,
// on for developers) gates debug() only: errors and system lines (platform faults, set-up
// errors) always reach the file, so a player's log keeps every fault. Lines written before
// the file is open are held and written when it opens. userError() is the one channel to
// stderr: a fault the person who started the game must see (it is logged too).
// Never pass a secret (access token, key) to any of these.
#include <functional>
#include <string>
#include <string_view>

namespace q3d::log {

enum class Level { Debug, Error, System };

void debug(std::string_view line);
void error(std::string_view line);
void system(std::string_view line);
// Logged as a system line and printed on stderr as "quillo3d: <line>".
void userError(std::string_view line);

void setEnabled(bool on);
bool enabled();

// Opens (or re-opens) the log file; bounded in size: the file is rotated to "<name>.1"
// when it passes maxBytes. Without a file the lines reach the sinks only.
void openFile(const std::string& path, std::size_t maxBytes = std::size_t{4} * 1024 * 1024);
void closeFile();

// Turns userError()'s stderr output off or on (tests keep stderr quiet but still record lines).
void setStderr(bool on);

// Recording listeners, for tests and the developer screen. Returns an id for removeSink.
using Sink = std::function<void(Level, std::string_view)>;
int addSink(Sink sink);
void removeSink(int id);

}  // namespace q3d::log
