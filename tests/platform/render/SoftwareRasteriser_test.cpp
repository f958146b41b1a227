/*
 * Runs isSoftwareRasteriser over a table of GL renderer strings and expects true for the CPU
 * drivers, false for graphics chips and for an empty name.
 */
#include "platform/gl/SoftwareRasteriser.h"

#include <gtest/gtest.h>

namespace q3d::gl {
namespace {

TEST(SoftwareRasteriser, TellsCpuRasterisersFromGraphicsChips) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI Intel(R) HD Graphics / swrast", true},
        {"Google SwiftShader", true},
        {"Apple Software Renderer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"Adreno (TM) 640", false},
        {"", false},  // a driver that names nothing keeps anti-aliasing
    };
    // One loop runs the whole table, so the renderer string is streamed out to tell which row
    // failed.
    for (const auto& c : cases) EXPECT_EQ(isSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace q3d::gl
