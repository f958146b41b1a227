// One TrueType face per weight serves every pixel size: what it measures and draws at a size
// does not depend on the sizes asked for before.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <string>

#include "platform/sdl/TtfFontSource.h"

namespace q3d {
namespace {

const std::string kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Compares one long-lived source, asked for many sizes, with two references made anew for each
// ask: a plain SDL_ttf font for the metrics and a fresh source for the bitmaps.
TEST(TtfFontSizes, EverySizeMeasuresAndDrawsAsAFaceOpenedAtThatSize) {
    if (!std::filesystem::exists(kRegular) || !std::filesystem::exists(kBold))
        GTEST_SKIP() << "no DejaVu fonts";
    const std::unique_ptr<TtfFontSource> shared = TtfFontSource::open(kRegular, kBold);
    ASSERT_TRUE(shared);
    // Back and forth between sizes and weights, as a screen's labels ask.
    const struct {
        int size;
        bool bold;
    } asks[] = {{16, false}, {48, true}, {16, false}, {31, false}, {48, false}, {16, true}, {31, false}};
    for (const auto& ask : asks) {
        TTF_Font* own = TTF_OpenFont((ask.bold ? kBold : kRegular).c_str(), ask.size);
        ASSERT_NE(own, nullptr);
        // Hinting can change glyph metrics, so the reference font needs the same setting as the
        // source for exact comparison.
        TTF_SetFontHinting(own, TTF_HINTING_LIGHT);
        const std::unique_ptr<TtfFontSource> fresh = TtfFontSource::open(kRegular, kBold);
        ASSERT_TRUE(fresh);
        const std::string at = std::to_string(ask.size) + (ask.bold ? " bold" : " regular");

        const FaceMetrics face = shared->face(ask.size, ask.bold);
        EXPECT_FLOAT_EQ(face.ascent, static_cast<float>(TTF_FontAscent(own))) << at;
        // SDL_ttf gives the descent as a negative number below the baseline, while FaceMetrics
        // holds it as a positive distance: -4 becomes 4.
        EXPECT_FLOAT_EQ(face.descent, static_cast<float>(-TTF_FontDescent(own))) << at;
        EXPECT_FLOAT_EQ(face.lineHeight, static_cast<float>(TTF_FontLineSkip(own))) << at;
        // Going through a u32string leaves out the literal's closing zero, which a loop over the
        // bare array would visit as a character.
        for (const char32_t c : std::u32string(U"Qy7\u00e9W")) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            ASSERT_EQ(TTF_GlyphMetrics32(own, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance),
                      0);
            EXPECT_FLOAT_EQ(shared->advance(c, ask.size, ask.bold), static_cast<float>(advance)) << at;
            GlyphBitmap drawn, alone;
            ASSERT_TRUE(shared->render(c, ask.size, ask.bold, drawn)) << at;
            // The fresh source has drawn at no other size or weight, so a difference can come only
            // from what the shared one was asked before.
            ASSERT_TRUE(fresh->render(c, ask.size, ask.bold, alone)) << at;
            EXPECT_EQ(drawn.width, alone.width) << at;
            EXPECT_EQ(drawn.height, alone.height) << at;
            EXPECT_EQ(drawn.left, alone.left) << at;
            EXPECT_EQ(drawn.top, alone.top) << at;
            EXPECT_EQ(drawn.coverage, alone.coverage) << at;
        }
        TTF_CloseFont(own);
    }
}

}  // namespace
}  // namespace q3d
