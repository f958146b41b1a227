#pragma once
// Fixture for application-core tests: a fresh data folder, an in-memory preference store,
// a virtual clock that moves with the frames, fresh process records, core, database (installed
// from a packaged database built from content/) and simulated services, and the real HTTP
// client answered at every frame start. Backend tests point the configuration at a
// BackendDouble; scene tests may swap in the scripted FakeHttpTransport.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/headless/FakeHttpTransport.h"
#include "support/BackendDouble.h"

namespace q3d::test {

class AppTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Configuration: the backend address and the network setting ("online", "offline").
    void configure(const std::string& backendUrl, const std::string& network = "online");
    // Starts a BackendDouble and points the configuration at it.
    BackendDouble& startBackend();
    // Replaces the HTTP transport by the scripted fake (answers in the next poll).
    FakeHttpTransport& useFakeHttp();

    // Polls HTTP answers (real time, no frames) until pred holds or 10 s pass.
    bool pumpUntil(const std::function<bool()>& pred);
    // Waits until every request sent so far has been answered.
    bool drainHttp();
    // Runs frames of 1/60 s of game and virtual-clock time.
    void advance(double seconds);

    std::filesystem::path dataDir() const { return root_ / "data"; }
    bool logged(const std::string& fragment) const { return countLogged(fragment) > 0; }
    int countLogged(const std::string& fragment) const;
    std::string allLogText() const;

    VirtualClock clock_;
    std::vector<std::string> lines_;
    std::unique_ptr<BackendDouble> backend_;

  private:
    std::filesystem::path root_;
    int sink_ = 0;
    int pollHook_ = 0;
    int clockHook_ = 0;
};

}  // namespace q3d::test
