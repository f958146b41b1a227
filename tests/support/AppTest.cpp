/*
 * Runs the application core inside a test, with time and network under the test's control. SetUp
 * hooks HTTP polling to the start of each engine frame and the virtual clock to its end, then
 * resets process state, installs the game services and creates the AppManager, in that order.
 * Tests start offline; startBackend() or useFakeHttp() gives them something to answer requests.
 * After that, advance() moves game time, while pumpUntil() and drainHttp() wait in real time
 * without running frames.
 */
#include "support/AppTest.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/AppManager.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/process_reset.h"
#include "scenes/GameServices.h"
#include "storage/AdPacingWrite.h"
#include "storage/DatabaseManager.h"
#include "storage/GameSettingsWrite.h"
#include "storage/LevelRunWrite.h"
#include "storage/PlayerStateWrite.h"
#include "storage/SessionStateWrite.h"
#include "support/TestAssets.h"

namespace q3d::test {

void AppTest::SetUpTestSuite() { packagedAssets(); }

void AppTest::SetUp() {
    setClock(&clock_);
    engine().reset();
    root_ = suiteRoot() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root_);
    ASSERT_TRUE(device().setDataPath(dataDir()));
    device().setAssetsPath(packagedDbPath().parent_path());
    // The machine's own region setting stays out of the tests; a test of it sets one.
    device().setRegionCode("");
    prefs().open("");
    prefs().deleteAll();
    log::setStderr(false);
    sink_ = log::addSink([this](log::Level, std::string_view line) { lines_.emplace_back(line); });
    http().setTransport(makeCurlTransport());
    pollHook_ = engine().frameStart.subscribe([] { http().poll(); });
    // The clock moves after the frame's work, so code inside a frame still sees the time at which
    // that frame began.
    clockHook_ = engine().frameEnd.subscribe([this](double s) { clock_.advance(s); });
    configure("", "offline");
    resetProcessState();
    installGameServices();
    AppManager::instance();
    // The first access switches the debug log off; tests read it.
    log::setEnabled(true);
}

void AppTest::TearDown() {
    engine().reset();
    // Puts the default transport back, which drops a scripted fake, and does so before the backend
    // double is destroyed.
    http().setTransport(makeCurlTransport());
    backend_.reset();
    engine().frameStart.unsubscribe(pollHook_);
    engine().frameEnd.unsubscribe(clockHook_);
    resetProcessState();
    removeGameServices();
    log::removeSink(sink_);
    log::setStderr(true);
    setConfig(AppConfig{});
    setClock(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

// Builds the configuration from defaults each time, so a call replaces all earlier settings and
// not just these two.
void AppTest::configure(const std::string& backendUrl, const std::string& network) {
    AppConfig c;
    c.kovaApiServerUrl = backendUrl;
    c.network = network;
    setConfig(c);
}

// The returned reference lasts until TearDown or a second call, which destroys the earlier double.
BackendDouble& AppTest::startBackend() {
    backend_ = std::make_unique<BackendDouble>();
    configure(backend_->baseUrl(), "online");
    return *backend_;
}

FakeHttpTransport& AppTest::useFakeHttp() { return http().useTransport<FakeHttpTransport>(); }

bool AppTest::pumpUntil(const std::function<bool()>& pred) {
    // Uses the steady clock because the virtual one stands still here. A condition that already
    // holds returns true without a poll.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        http().poll();
        std::this_thread::yield();
    }
    return true;
}

bool AppTest::drainHttp() {
    return pumpUntil([] { return http().pending() == 0; });
}

void AppTest::advance(double seconds) {
    constexpr double step = 1.0 / 60.0;
    // The last frame takes the remainder: 0.04 s runs as two frames of 1/60 s and one of about
    // 0.0067 s. The small threshold keeps a rounding leftover from adding another frame, and zero
    // or less runs none.
    while (seconds > 1e-9) {
        const double s = seconds < step ? seconds : step;
        engine().frame(s);
        seconds -= s;
    }
}

int AppTest::countLogged(const std::string& fragment) const {
    int n = 0;
    for (const auto& line : lines_) n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

std::string AppTest::allLogText() const {
    std::string all;
    for (const auto& line : lines_) all += line + "\n";
    return all;
}

}  // namespace q3d::test
