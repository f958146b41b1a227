// AppManager: the throttled refresh of remote data and the one-time device description.
#include "app/AppManager.h"
#include "app/KovaHttpRequest.h"
#include "app/OrderedJson.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "protocol/FeaturesTypes.h"
#include "storage/Constants.h"
#include "storage/DatabaseManager.h"
#include "storage/PreferenceKeys.h"
#include "storage/SessionStateWrite.h"

namespace q3d {

namespace {

constexpr double schedulerGapSeconds = 60.0;

// Chosen when the program is built, so it names the architecture of the build.
const char* processorType() {
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "ARM64";
#else
    return "unknown";
#endif
}

// The graphics API's name as the device description reports it.
std::string graphicsDeviceType(const DeviceFacts& f) {
    // An empty version means no graphics device. Otherwise the prefix decides: "OpenGL ES 3.2"
    // gives "OpenGLES3" and "4.6.0" gives "OpenGLCore".
    if (f.graphicsDeviceVersion.empty()) return "Null";
    return f.graphicsDeviceVersion.rfind("OpenGL ES", 0) == 0 ? "OpenGLES3" : "OpenGLCore";
}

std::string flag(bool b) { return b ? "True" : "False"; }

}  // namespace

// Tells whether a throttled call is due, and claims the turn when it is: a true answer has already
// stamped the row with the current time. Ask only when the call will follow, since a second
// question straight after is normally refused until tag1 minutes have passed.
bool AppManager::doCallAPI(int fcType) {
    auto row = GetFeaturesConfig(fcType);
    // Until the backend sends its throttle row, the configuration refresh always runs.
    if (!row) return fcType == FeaturesTypes::FeaturesConfig;
    const int minutes = parseInt32(row->tag1);
    if (row->status != 100) return false;
    const DateTime now = DateTime::now();
    // The comparison is strict: with a time of 12:00 and 30 minutes, the call is refused at
    // exactly 12:30 and allowed just after. Being offline refuses without stamping, so the turn is
    // not lost.
    if (!(now > row->dt.addMinutes(minutes)) || !device().isNetworkReachable()) return false;
    row->dt = now;
    // An unsaved time only lets the call run again sooner.
    if (auto saved = DatabaseManager::instance().SaveFeaturesConfig(*row); !saved)
        log::error("doCallAPI: the time of call " + std::to_string(fcType) + " is not saved");
    return true;
}

// Runs the calls that are due, at most one pass per 60 seconds however often it is called. The
// pass is stamped before any work, so one that finds nothing due counts too.
void AppManager::APIScheduler() {
    const DateTime now = DateTime::now();
    if ((now - sessionState().lastAPISchRunDT).totalSeconds() < schedulerGapSeconds) return;
    writeSessionState().lastAPISchRunDT = now;
    if (doCallAPI(FeaturesTypes::FeaturesConfig)) getFeaturesConfigFromCloud(false);
    // The order matters because each doCallAPI that passes stamps its row: UserProgress is asked,
    // and stamped, only when SqlsDef was due.
    if (doCallAPI(FeaturesTypes::SqlsDef) && doCallAPI(FeaturesTypes::UserProgress) && isCountryWanted() &&
        device().isNetworkReachable()) {
        getIPLocation();
    }
    if (!prefs().save()) log::error("APIScheduler: the preferences are not on disk");
}

void AppManager::syncSystemInfoToCloud() {
    // The presence of the key, not its value, stops the sending. This method only reads it.
    if (!device().isNetworkReachable() || prefs().hasKey(PrefKeys::isDeviceInfoSynced)) return;
    const DeviceFacts f = device().facts();
    // The same test graphicsDeviceType makes, so a "Null" device is also reported without motion
    // vectors.
    const bool hasGpu = !f.graphicsDeviceVersion.empty();
    OrderedJson info = OrderedJson::object();
    info["operatingSystem"] = f.osDescription;
    info["deviceModel"] = f.deviceModel;
    info["deviceType"] = "Desktop";
    info["deviceUniqueIdentifier"] = device().deviceUniqueIdentifier();
    info["operatingSystemFamily"] = device().platformName();
    // Numbers travel as strings here, as do the flags below, which are "True" or "False" and not
    // JSON booleans.
    info["processorCount"] = std::to_string(f.cpuCount);
    info["processorFrequency"] = std::to_string(f.cpuFrequencyMHz);
    info["processorType"] = processorType();
    info["systemMemorySize"] = std::to_string(f.memoryMB);
    info["graphicsDeviceType"] = graphicsDeviceType(f);
    info["graphicsDeviceVendor"] = f.graphicsDeviceVendor;
    info["graphicsMemorySize"] = std::to_string(f.graphicsMemoryMB);
    // A desktop has no vibration motor, location service or motion sensors.
    info["supportsVibration"] = flag(false);
    info["supportsLocationService"] = flag(false);
    info["supportsAccelerometer"] = flag(false);
    info["supportsMotionVectors"] = flag(hasGpu);
    info["supportsGyroscope"] = flag(false);
    KovaHttpRequest(EmptyMethod, Constants::updateUserDeviceInfo, Constants::analyticsMgr,
                    "updateUserDeviceInfo", info.dump());
}

}  // namespace q3d
