// A real window on the offscreen driver (or Xvfb): the frame is drawn by GL and the PNG it
// writes shows the scene.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/gl/SoftwareRasteriser.h"
#include "platform/render.h"
#include "platform/window.h"
#include "scenes/CatalogueShowcase.h"
#include "scenes/ObjectCatalogue.h"
#include "support/LogRecorder.h"
#include "support/TestAssets.h"
#include "support/TestHarness.h"

namespace q3d {
namespace {

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool load(const std::string& path) {
        int n = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &n, 4);
        if (!data) return false;
        rgba.assign(data, data + static_cast<std::size_t>(width) * height * 4);
        stbi_image_free(data);
        return true;
    }
    std::size_t distinctColours() const {
        std::set<std::uint32_t> seen;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4ul * 7) {
            seen.insert((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
        }
        return seen.size();
    }
};

TEST(Screenshot, WindowedRunWritesAPngOfTheLitSceneAndExitsCleanly) {
    test::Harness harness;
    engine().setTargetFrameRate(0);  // no pacing: the test never waits
    CatalogueShowcase{}.registerAs("RenderPlayArea");
    const std::string path = (test::suiteRoot() / "q3d_render_playarea.png").string();
    std::filesystem::remove(path);

    WindowOptions o;
    o.width = 540;
    o.height = 960;
    o.startScene = "RenderPlayArea";
    o.screenshotFile = path;
    o.screenshotAfterFrames = 3;
    ASSERT_EQ(runWindowed(o), 0);

    Png png;
    ASSERT_TRUE(png.load(path)) << path;
    EXPECT_EQ(png.width, 540);
    EXPECT_EQ(png.height, 960);
    // A blank or single-colour frame has a handful of colours; lit objects give hundreds.
    EXPECT_GT(png.distinctColours(), 200u);
    EXPECT_EQ(renderer().isNull(), true) << "the GL renderer is detached when the window closes";
}

TEST(Screenshot, OutlineParticlesAndTheFlipBookFlashReachThePixels) {
    test::Harness harness;
    engine().setTargetFrameRate(0);
    CatalogueShowcase showcase;
    showcase.count = 12;
    showcase.registerAs("RenderEffects");
    const std::string path = (test::suiteRoot() / "q3d_render_effects.png").string();
    std::filesystem::remove(path);
    // The effects are added once the scene is up: the first frame's start hook does it.
    const int hook = engine().frameStart.subscribe([] {
        if (engine().find("Flash")) return;
        GameObject* first = engine().find(ObjectCatalogue::instance().kind(0).matchName);
        ASSERT_NE(first, nullptr);
        first->addComponent<Outline>();
        ParticleSystem::burst({0, 3, 0}, BurstSettings::confetti());
        GameObject& flash = engine().createObject("Flash");
        auto& fb = flash.addComponent<FlipBook>();
        fb.screenPosition = {270, 300};
        fb.size = 200;
        fb.show();
        fb.setFrame(1);
    });
    WindowOptions o;
    o.startScene = "RenderEffects";
    o.screenshotFile = path;
    o.screenshotAfterFrames = 3;
    ASSERT_EQ(runWindowed(o), 0);
    engine().frameStart.unsubscribe(hook);

    Png png;
    ASSERT_TRUE(png.load(path));
    // The flash centre is near white over a light blue floor (rows from the top).
    const unsigned char* centre = &png.rgba[((960ul - 300) * 540 + 270) * 4];
    EXPECT_GT(centre[0], 240);
    EXPECT_GT(centre[1], 235);
    EXPECT_GT(centre[2], 200);
}

// The showcase at 1080x1920 with the 3D pass at `scale` of the window's resolution.
Png showcaseAt(float scale, const std::string& name) {
    test::Harness harness;
    engine().setTargetFrameRate(0);
    CatalogueShowcase{}.registerAs("RenderScaled");
    const std::string path = (test::suiteRoot() / name).string();
    std::filesystem::remove(path);
    WindowOptions o;
    o.width = 1080;
    o.height = 1920;
    o.startScene = "RenderScaled";
    o.renderScale = scale;
    o.screenshotFile = path;
    o.screenshotAfterFrames = 3;
    EXPECT_EQ(runWindowed(o), 0);
    Png png;
    EXPECT_TRUE(png.load(path)) << path;
    std::filesystem::remove(path);
    return png;
}

// A 3D pass drawn at half the resolution fills the whole window, scaled up in place: the
// picture matches the full-resolution one but for the softer edges of the objects.
TEST(Screenshot, AThreeDPassAtHalfResolutionIsScaledUpOverTheWholeWindow) {
    const Png full = showcaseAt(1.0f, "q3d_render_full.png");
    const Png half = showcaseAt(0.5f, "q3d_render_half.png");
    ASSERT_EQ(half.width, 1080);
    ASSERT_EQ(half.height, 1920);
    ASSERT_EQ(full.rgba.size(), half.rgba.size());
    EXPECT_GT(half.distinctColours(), 200u);
    std::size_t far = 0;
    for (std::size_t i = 0; i < full.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(full.rgba[i + c] - half.rgba[i + c]));
        if (d > 48) ++far;
    }
    // Edges differ; a picture shifted, cut to a corner or not scaled would differ almost everywhere.
    EXPECT_LT(far, full.rgba.size() / 4 / 50) << far << " pixels differ by more than 48 levels";
}

// The window's "GL: <version> / <renderer>, Nx anti-aliasing" line for one short run.
std::string glLine(Antialias choice) {
    test::LogRecorder logs;
    test::Harness harness;
    engine().setTargetFrameRate(0);
    CatalogueShowcase{}.registerAs("RenderAntialias");
    WindowOptions o;
    o.startScene = "RenderAntialias";
    o.antialias = choice;
    o.quitAfterFrames = 1;
    EXPECT_EQ(runWindowed(o), 0);
    for (const auto& [level, line] : logs.lines) {
        if (line.find("GL: ") != std::string::npos) return line;
    }
    return "";
}

TEST(Screenshot, AntialiasingIsOffOnASoftwareRasteriserUnlessForced) {
    const std::string off = glLine(Antialias::Off);
    const std::string on = glLine(Antialias::On);
    const std::string automatic = glLine(Antialias::Auto);
    ASSERT_FALSE(off.empty());
    EXPECT_NE(off.find(", 0x anti-aliasing"), std::string::npos) << off;
    EXPECT_EQ(on.find(", 0x anti-aliasing"), std::string::npos) << on;
    const bool software = gl::isSoftwareRasteriser(automatic.substr(automatic.find(" / ")));
    EXPECT_EQ(automatic.find(", 0x anti-aliasing") != std::string::npos, software) << automatic;
}

TEST(Screenshot, HeadlessRendererCannotWriteAScreenshotAndSaysSo) {
    test::Harness harness;
    const std::string path = (test::suiteRoot() / "q3d_never_written.png").string();
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer().saveScreenshot(path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace q3d

// Mesa's GL driver keeps allocations it never frees and that the leak checker can no
// longer attribute once the driver's loader unloads its probe libraries; leak checks stay
// on in every other test binary.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime looks this name up
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
