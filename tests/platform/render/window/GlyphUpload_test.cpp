// Glyphs that reach the atlas while frames are being drawn show on screen exactly as if they
// had been there from the first frame: the page upload lands in the texture the frame uses.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "support/TestAssets.h"
#include "support/TestHarness.h"

namespace q3d {
namespace {

const std::string kFinal = "Quillo 3D 4567 xyz";

// A picture of a label after 8 frames. `growing`: the text gains a letter each frame from
// the first, so the atlas page changes in nearly every frame drawn.
std::vector<unsigned char> picture(bool growing) {
    test::Harness harness;
    engine().setTargetFrameRate(0);
    Handle<Text> label;
    engine().registerScene("RenderGlyphs", [&](Scene&) {
        GameObject& canvas = ui::canvas();
        ui::image(canvas, ui::fill(), {0.2f, 0.3f, 0.5f, 1.0f});
        label = Handle<Text>(&ui::label(canvas, growing ? "" : kFinal, 60.0f, TextAnchor::MiddleCenter,
                                        ui::fill(), ui::colors::white));
    });
    std::size_t shown = 0;
    const int hook = engine().frameStart.subscribe([&] {
        if (growing && shown < kFinal.size()) ui::setText(label, kFinal.substr(0, ++shown));
    });
    const std::string path =
        (test::suiteRoot() / (growing ? "q3d_glyphs_grown.png" : "q3d_glyphs_fresh.png")).string();
    WindowOptions o;
    o.startScene = "RenderGlyphs";
    o.screenshotFile = path;
    o.screenshotAfterFrames = static_cast<int>(kFinal.size()) + 3;
    EXPECT_EQ(runWindowed(o), 0);
    engine().frameStart.unsubscribe(hook);
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    std::vector<unsigned char> rgba;
    if (data) rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    std::filesystem::remove(path);
    return rgba;
}

TEST(GlyphUpload, TextThatGrowsFrameByFrameLooksLikeTextShownWhole) {
    const std::vector<unsigned char> grown = picture(true);
    const std::vector<unsigned char> fresh = picture(false);
    ASSERT_FALSE(fresh.empty());
    ASSERT_EQ(grown.size(), fresh.size());
    std::size_t textPixels = 0, differing = 0;
    for (std::size_t i = 0; i < fresh.size(); i += 4) {
        if (fresh[i] > 128) ++textPixels;  // white ink over the dark blue
        for (int c = 0; c < 3; ++c) {
            if (std::abs(int(grown[i + c]) - int(fresh[i + c])) > 8) {
                ++differing;
                break;
            }
        }
    }
    EXPECT_GT(textPixels, 1000u) << "the label is drawn";
    EXPECT_EQ(differing, 0u) << "of " << textPixels << " ink pixels";
}

}  // namespace
}  // namespace q3d
