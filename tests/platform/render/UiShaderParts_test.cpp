/*
 * Checks the two halves of choosing a UI shader variant: a batch's vertices are reduced to a bit
 * mask of parts, and the mask is turned into fragment shader source with one define per part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gl/UiShader.h"

namespace q3d::gl {
namespace {

// Four vertices a quad: kind in extra.x (0 shape, 1 glyph, 2 picture), radial fill in fill.x.
std::vector<UiVertex> quads(const std::vector<std::pair<float, bool>>& kinds) {
    std::vector<UiVertex> out;
    for (const auto& [kind, radial] : kinds) {
        UiVertex v;
        v.extra.x = kind;
        v.fill.x = radial ? 1.0f : 0.0f;
        // All four corners carry the same values, so a quad has one kind whichever corner is read.
        out.insert(out.end(), 4, v);
    }
    return out;
}

TEST(UiShaderParts, ABatchGetsExactlyThePartsOfItsQuads) {
    const struct {
        std::vector<std::pair<float, bool>> kinds;
        unsigned parts;
    } cases[] = {
        {{{0, false}}, UiShape},
        {{{1, false}}, UiGlyph},
        {{{2, false}}, UiPicture},
        {{{0, false}, {1, false}, {0, false}}, UiShape | UiGlyph},
        {{{0, true}}, UiShape | UiRadialFill},
        {{{1, false}, {2, true}}, UiGlyph | UiPicture | UiRadialFill},
        {{}, 0u},
    };
    for (const auto& c : cases) {
        const std::vector<UiVertex> v = quads(c.kinds);
        // The count is in quads, not vertices: three kinds make 12 vertices but pass 3. The empty
        // case passes 0 and expects no parts.
        EXPECT_EQ(uiShaderParts(v.data(), c.kinds.size()), c.parts) << c.kinds.size() << " quads";
    }
}

TEST(UiShaderParts, AVariantDefinesOnlyItsParts) {
    const std::string shapeAndFill = uiFragmentShader(UiShape | UiRadialFill);
    EXPECT_NE(shapeAndFill.find("#define SHAPE\n"), std::string::npos);
    EXPECT_NE(shapeAndFill.find("#define RADIAL_FILL\n"), std::string::npos);
    // Searched without the line end, so a define with a value or a longer name would be caught as
    // well.
    EXPECT_EQ(shapeAndFill.find("#define GLYPH"), std::string::npos);
    EXPECT_EQ(shapeAndFill.find("#define PICTURE"), std::string::npos);
}

}  // namespace
}  // namespace q3d::gl
