/*
 * Holds the UI shader source and builds the variants of it that are asked for. uiShaderParts()
 * reads from the vertices which parts a run of quads needs, uiFragmentShader() turns those bits
 * into defines ahead of one shared body, and UiPrograms::get() compiles the result at first use
 * and keeps it. The kind thresholds on extra.x and fill.x appear both in the C++ and in the shader
 * body and must agree, or a quad would be drawn by a variant lacking its branch.
 */
#include "platform/gl/UiShader.h"

namespace q3d::gl {

// Positions are in pixels with y growing upwards: 0 maps to -1 and uScreen to 1, so x 480 in a 960
// wide window lands at 0, the middle.
const char* const kUiVertexShader = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec2 aExtra;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vFill;
out vec2 vExtra;
void main() {
    vUv = aUv; vColor = aColor; vLocal = aLocal; vShape = aShape; vFill = aFill; vExtra = aExtra;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

namespace {

// Shapes are signed distances in pixels, so edges stay smooth at every size. Pictures are
// small pixel art: each texel is drawn flat and only the screen pixel on a texel edge blends
// (linear sampling moved to that edge), so a flag stays sharp at any scale without shimmer.
const char* const kFragmentBody = R"(
uniform sampler2D uGlyphs;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec4 vFill;
in vec2 vExtra;
out vec4 fragColor;
float roundBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    float a = vColor.a;
    vec3 rgb = vColor.rgb;
#ifdef PICTURE
    if (vExtra.x > 1.5) {
        vec2 size = vec2(textureSize(uGlyphs, 0));
        vec2 pix = vUv * size;
        vec2 box = clamp(fwidth(pix), vec2(1e-5), vec2(1.0));
        vec2 tx = pix - 0.5 * box;
        vec2 off = smoothstep(vec2(1.0) - box, vec2(1.0), fract(tx));
        vec4 t = texture(uGlyphs, (floor(tx) + 0.5 + off) / size);
        rgb *= t.rgb;
        a *= t.a;
    }
#endif
#ifdef GLYPH
    if (vExtra.x > 0.5 && vExtra.x <= 1.5) a *= texture(uGlyphs, vUv).r;
#endif
#ifdef SHAPE
    if (vExtra.x <= 0.5) {
        float edge = max(vExtra.y, 1.0);
        float d = roundBox(vLocal, vShape.xy, vShape.z);
        a *= clamp(0.5 - d / edge, 0.0, 1.0);
        if (vShape.w > 0.0) a *= clamp(0.5 + (d + vShape.w) / edge, 0.0, 1.0);
    }
#endif
#ifdef RADIAL_FILL
    if (vFill.x > 0.5) {
        float turn = 6.2831853;
        float rel = mod((atan(vLocal.y, vLocal.x) - vFill.z) * vFill.w, turn);
        float limit = vFill.y * turn;
        float r = max(length(vLocal), 1.0);
        a *= clamp((limit - rel) * r + 0.5, 0.0, 1.0);
    }
#endif
    if (a <= 0.0) discard;
    fragColor = vec4(rgb * a, a);
}
)";

}  // namespace

unsigned uiShaderParts(const UiVertex* first, std::size_t quadCount) {
    unsigned parts = 0;
    for (std::size_t q = 0; q < quadCount; ++q) {
        // Only the first of the four vertices is read, so all four must carry the same kind and
        // fill switch.
        const UiVertex& v = first[q * 4];
        // A quad has exactly one kind: extra.x 0 is a shape, 1 a glyph and 2 a picture. With a
        // radial fill, a glyph quad gives 2 | 8 = 10.
        parts |= v.extra.x > 1.5f ? UiPicture : v.extra.x > 0.5f ? UiGlyph : UiShape;
        if (v.fill.x > 0.5f) parts |= UiRadialFill;
    }
    return parts;
}

std::string uiFragmentShader(unsigned parts) {
    std::string source;
    // The defines must precede the body, whose #ifdef blocks test them. With no bits set, only the
    // plain vertex colour is left.
    if (parts & UiShape) source += "#define SHAPE\n";
    if (parts & UiGlyph) source += "#define GLYPH\n";
    if (parts & UiPicture) source += "#define PICTURE\n";
    if (parts & UiRadialFill) source += "#define RADIAL_FILL\n";
    return source + kFragmentBody;
}

UiPrograms::~UiPrograms() {
    for (const Program& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
    }
}

const UiPrograms::Program& UiPrograms::get(unsigned parts) {
    // Keeps the index within the array: 16 variants cover every mix of the four bits, 0 to 15.
    parts %= kUiShaderVariants;
    Program& p = programs_[parts];
    if (!tried_[parts]) {
        // Set before the build, so a variant that fails keeps id 0 and is not compiled again on
        // each draw.
        tried_[parts] = true;
        const std::string fragment = uiFragmentShader(parts);
        p.id = buildProgram("ui " + std::to_string(parts), kUiVertexShader, fragment.c_str());
        if (p.id) {
            p.screen = glGetUniformLocation(p.id, "uScreen");
            p.glyphs = glGetUniformLocation(p.id, "uGlyphs");
        }
    }
    return p;
}

}  // namespace q3d::gl
