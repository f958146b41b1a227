// Every part of the UI shader reaches the pixels when each batch is drawn with the variant of
// its own parts: shapes, rings, glyphs, pictures and a radial fill, side by side.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/engine/Engine.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "support/TestAssets.h"
#include "support/TestHarness.h"

namespace q3d {
namespace {

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // The pixel at canvas units (x, y) from the centre of a 1080x1920 canvas (y up).
    const unsigned char* at(float x, float y) const {
        const int px = static_cast<int>((0.5f + x / 1080.0f) * static_cast<float>(width));
        const int py = static_cast<int>((0.5f - y / 1920.0f) * static_cast<float>(height));
        return &rgba[(static_cast<std::size_t>(py) * width + px) * 4];
    }
};

bool near(const unsigned char* p, int r, int g, int b) {
    return std::abs(p[0] - r) < 24 && std::abs(p[1] - g) < 24 && std::abs(p[2] - b) < 24;
}

TEST(UiParts, ShapesRingsGlyphsPicturesAndARadialFillAllShow) {
    device().setAssetsPath(test::packagedAssets());
    test::Harness harness;
    engine().setTargetFrameRate(0);
    const glm::vec4 white{1.0f};
    engine().registerScene("RenderUiParts", [&](Scene&) {
        GameObject& canvas = ui::canvas();
        ui::image(canvas, ui::fill(), {0.0f, 0.0f, 0.0f, 1.0f});
        Image& quarter = ui::circle(canvas, ui::at(-250, 500, 400, 400), white);
        quarter.fillMethod = FillMethod::Radial360;
        quarter.fillOrigin = Image::Origin360::Top;
        quarter.fillAmount = 0.25f;
        quarter.fillClockwise = true;
        ui::ring(canvas, ui::at(250, 500, 400, 400), white, 40.0f);
        ui::label(canvas, "MMMM", 160.0f, TextAnchor::MiddleCenter, ui::at(0, 0, 900, 300), white);
        ui::image(canvas, ui::at(0, -500, 600, 400), white, Sprite::picture("flags/fr"));
    });
    const std::string path = (test::suiteRoot() / "q3d_ui_parts.png").string();
    WindowOptions o;
    o.startScene = "RenderUiParts";
    o.screenshotFile = path;
    o.screenshotAfterFrames = 3;
    ASSERT_EQ(runWindowed(o), 0);
    Shot shot;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &shot.width, &shot.height, &n, 4);
    ASSERT_NE(data, nullptr);
    shot.rgba.assign(data, data + static_cast<std::size_t>(shot.width) * shot.height * 4);
    stbi_image_free(data);
    std::filesystem::remove(path);

    // A quarter filled clockwise from the top: the upper right quarter only.
    EXPECT_TRUE(near(shot.at(-250 + 100, 500 + 100), 255, 255, 255));
    EXPECT_TRUE(near(shot.at(-250 - 100, 500 + 100), 0, 0, 0));
    EXPECT_TRUE(near(shot.at(-250 - 100, 500 - 100), 0, 0, 0));
    // The ring: its band is drawn, its middle is not.
    EXPECT_TRUE(near(shot.at(250 + 180, 500), 255, 255, 255));
    EXPECT_TRUE(near(shot.at(250, 500), 0, 0, 0));
    // Glyphs: some of the label's box is lit, and not all of it.
    int lit = 0, seen = 0;
    for (float x = -400; x <= 400; x += 10) {
        for (float y = -100; y <= 100; y += 10, ++seen) lit += shot.at(x, y)[0] > 128 ? 1 : 0;
    }
    EXPECT_GT(lit, seen / 10);
    EXPECT_LT(lit, seen * 9 / 10);
    // The picture: the French flag's three bands, left to right.
    const unsigned char* left = shot.at(-200, -500);
    const unsigned char* right = shot.at(200, -500);
    EXPECT_GT(left[2], left[0] + 40) << "blue";
    EXPECT_TRUE(near(shot.at(0, -500), 255, 255, 255));
    EXPECT_GT(right[0], right[2] + 40) << "red";
}

}  // namespace
}  // namespace q3d
