#include <gtest/gtest.h>

#include "platform/gl/SceneTarget.h"

namespace q3d::gl {
namespace {

TEST(SceneScale, ASoftwareRasteriserDrawsNoMoreThanAPhoneWindowAndAChipDrawsItAll) {
    const struct {
        float requested;
        bool software, multisampled;
        int width, height;
        float scale;
    } cases[] = {
        {0.0f, true, false, 1080, 1920, 0.5f},  // four times the pixels: half each way
        {0.0f, true, false, 540, 960, 1.0f},
        {0.0f, true, false, 360, 640, 1.0f},  // a small window is never scaled up
        {0.0f, true, false, 720, 1280, 0.75f},
        {0.0f, true, false, 1440, 2560, 0.375f},
        {0.0f, false, false, 1080, 1920, 1.0f},
        {0.5f, false, false, 1080, 1920, 0.5f},  // asked for: kept, on a chip too
        {1.0f, true, false, 1080, 1920, 1.0f},
        {0.1f, true, false, 1080, 1920, 0.25f},
        {3.0f, true, false, 1080, 1920, 1.0f},
        {0.5f, true, true, 1080, 1920, 1.0f},  // a multisampled window keeps its own pixels
        {0.0f, true, false, 0, 0, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(sceneScale(c.requested, c.software, c.multisampled, c.width, c.height), c.scale)
            << c.requested << (c.software ? " software " : " chip ") << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace q3d::gl
