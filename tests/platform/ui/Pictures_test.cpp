// Packed pictures: decoded from the assets folder on first use, drawn as one textured quad
// fitted to the image's rectangle, and refused (logged once, nothing drawn) when missing,
// broken or named outside the assets folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "UiFixture.h"
#include "platform/device.h"
#include "platform/engine/render/Renderer.h"
#include "platform/log.h"
#include "support/LogRecorder.h"

namespace q3d::test {
namespace {

struct Pictures : UiFixture {
    // Each test runs in its own process, in parallel with the others: one folder per process.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("q3d_pictures_test_" + std::to_string(::getpid()));
    std::filesystem::path oldAssets = device().assetsPath();
    UiDrawList list;

    Pictures() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "flags");
        device().setAssetsPath(dir);
        RgbaImage img(4, 2);
        for (int x = 0; x < 4; ++x) img.at(x, 0)[0] = img.at(x, 0)[3] = 255;  // red top row
        EXPECT_TRUE(writePng((dir / "flags" / "xx.png").string(), img));
        std::ofstream(dir / "flags" / "broken.png") << "not a png";
    }
    ~Pictures() override {
        device().setAssetsPath(oldAssets);
        std::filesystem::remove_all(dir);
    }
    void build() { UiSystem::instance().buildDrawList(list); }
};

TEST_F(Pictures, DrawsOneTexturedQuadKeepingThePicturesProportions) {
    ui::image(*root, ui::at(0, 0, 400, 400), ui::colors::white, Sprite::picture("flags/xx"));
    build();
    ASSERT_EQ(list.quadCount(), 1u);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, UiTexture::Picture);
    const Picture* p = UiSystem::instance().pictures().byId(list.batches[0].page);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, 4);
    EXPECT_EQ(p->height, 2);
    EXPECT_EQ(p->rgba[0], 255);  // the top row's red, rows from the top
    // 4 x 2 in a 400 x 400 box: 400 wide, 200 high, centred.
    const glm::vec2 lo = list.vertices[0].position, hi = list.vertices[2].position;
    EXPECT_NEAR(hi.x - lo.x, onScreen({200, 0}).x - onScreen({-200, 0}).x, 0.01f);
    EXPECT_NEAR(hi.y - lo.y, onScreen({0, 100}).y - onScreen({0, -100}).y, 0.01f);
    EXPECT_FLOAT_EQ(list.vertices[0].extra.x, 2.0f);
}

TEST_F(Pictures, MissingBrokenOrOutsidePicturesDrawNothingAndAreLoggedOnce) {
    LogRecorder log;
    const auto count = [&](const std::string& line) {
        return std::count_if(log.lines.begin(), log.lines.end(),
                             [&](const auto& l) { return l.second == line; });
    };
    for (const char* name : {"flags/none", "flags/broken", "../etc/passwd", "/etc/passwd", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(UiSystem::instance().pictures().find(name), nullptr);
        EXPECT_EQ(UiSystem::instance().pictures().find(name), nullptr);
    }
    EXPECT_EQ(count("Picture not found: flags/none"), 1);
    EXPECT_EQ(count("Picture unreadable: flags/broken"), 1);
    EXPECT_EQ(count("Picture not found: ../etc/passwd"), 1);
    ui::image(*root, ui::at(0, 0, 100, 100), ui::colors::white, Sprite::picture("flags/none"));
    build();
    EXPECT_EQ(list.quadCount(), 0u);
}

}  // namespace
}  // namespace q3d::test
