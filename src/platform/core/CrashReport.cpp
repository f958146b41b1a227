/*
 * Passes messages to the installed crash reporter, held as a pointer it does not own, and drops
 * them while there is none.
 */
#include "platform/crashreport.h"

namespace q3d {
namespace {

CrashReporter*& installedCrashReporter() {
    static CrashReporter* reporter = nullptr;
    return reporter;
}

}  // namespace

void installCrashReporter(CrashReporter* reporter) { installedCrashReporter() = reporter; }

void crashLog(const std::string& message) {
    if (CrashReporter* r = installedCrashReporter()) r->log(message);
}

}  // namespace q3d
