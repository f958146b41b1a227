#pragma once
// Crash reporting as the game sees it: errors the game caught and went on from are sent to
// the crash log with a message, tagged with the player's id. Absent, a message goes nowhere
// (the caller has logged it already).
#include <memory>
#include <string>

namespace q3d {

class CrashReporter {
  public:
    virtual ~CrashReporter() = default;
    virtual void log(const std::string& /*message*/) {}
    virtual void setUserId(const std::string& /*id*/) {}
    // Whether messages are collected at all (the absent reporter collects none).
    virtual bool collectionEnabled() const { return false; }
};

CrashReporter& crashReporter();
// Installs the reporter (null: absent again); returns it.
CrashReporter& setCrashReporter(std::unique_ptr<CrashReporter> reporter);

inline void crashLog(const std::string& message) { crashReporter().log(message); }

}  // namespace q3d
