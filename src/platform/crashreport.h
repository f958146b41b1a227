#pragma once
// Crash reporting as the game sees it: errors the game caught and went on from are sent to
// the crash log with a message. The composition root installs the service; without one a
// message goes nowhere (the caller has logged it already).
#include <string>

namespace q3d {

class CrashReporter {
  public:
    virtual ~CrashReporter() = default;
    virtual void log(const std::string& message) = 0;
};

// Installs the reporter every later crashLog() uses (nullptr: none). Not owned.
void installCrashReporter(CrashReporter* reporter);
void crashLog(const std::string& message);

}  // namespace q3d
