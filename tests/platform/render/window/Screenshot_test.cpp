// A real window on the offscreen driver (or Xvfb): the frame is drawn by GL and the PNG it
// writes shows the scene.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <set>

#include "PlayAreaScene.h"
#include "platform/engine/Engine.h"
#include "platform/render.h"
#include "platform/window.h"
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
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4 * 7) {
            seen.insert((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
        }
        return seen.size();
    }
};

TEST(Screenshot, WindowedRunWritesAPngOfTheLitSceneAndExitsCleanly) {
    test::Harness harness;
    engine().setTargetFrameRate(0);  // no pacing: the test never waits
    test::registerPlayAreaScene(0, 48);
    const std::string path = (std::filesystem::temp_directory_path() / "q3d_render_playarea.png").string();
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

TEST(Screenshot, HeadlessRendererCannotWriteAScreenshotAndSaysSo) {
    test::Harness harness;
    const std::string path = (std::filesystem::temp_directory_path() / "q3d_never_written.png").string();
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer().saveScreenshot(path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace q3d
