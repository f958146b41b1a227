#pragma once
// The game's debug log: plain lines and error lines, written to stderr and to a log file
// in the data folder. The debug switch (off at start-up, on for developers) gates debug()
// and error(); system() lines (platform faults, fatal set-up errors) are always written.
// Never pass a secret (access token, key) to any of these.
#include <functional>
#include <string>
#include <string_view>

namespace q3d::log {

enum class Level { Debug, Error, System };

void debug(std::string_view line);
void error(std::string_view line);
void system(std::string_view line);

void setEnabled(bool on);
bool enabled();

// Opens (or re-opens) the log file; bounded in size: the file is rotated to "<name>.1"
// when it passes maxBytes. Without a file the log goes to stderr only.
void openFile(const std::string& path, std::size_t maxBytes = std::size_t{4} * 1024 * 1024);
void closeFile();

// Mirrors stderr output off or on (tests keep stderr quiet but still record lines).
void setStderr(bool on);

// Recording listeners, for tests and the developer screen. Returns an id for removeSink.
using Sink = std::function<void(Level, std::string_view)>;
int addSink(Sink sink);
void removeSink(int id);

}  // namespace q3d::log
