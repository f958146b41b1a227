/*
 * Draws a UiDrawList with a single shader program that handles shapes, glyphs and pictures, chosen
 * per vertex. Each draw first brings the GPU copies of the glyph pages and pictures up to date,
 * then uploads the whole vertex and index list and issues one call per batch with its own clip and
 * texture. Generation counters tell when the cached textures must all be dropped; between such
 * resets only changed pages and added pictures are uploaded.
 */
#include "platform/gl/GlUiRenderer.h"

#include <cstddef>

#include "platform/engine/Screen.h"
#include "platform/log.h"

namespace q3d {

using namespace gl;

namespace {

// The locations follow the order of the attrs table in init. Positions are pixels from the bottom
// left: on an 800 pixel wide screen, x = 400 maps to clip coordinate 0.
const char* kVertex = R"(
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

// Shapes are signed distances in pixels, so edges stay smooth at every size. Pictures are
// small pixel art: each texel is drawn flat and only the screen pixel on a texel edge blends
// (linear sampling moved to that edge), so a flag stays sharp at any scale without shimmer.
const char* kFragment = R"(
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
    if (vExtra.x > 1.5) {
        vec2 size = vec2(textureSize(uGlyphs, 0));
        vec2 pix = vUv * size;
        vec2 box = clamp(fwidth(pix), vec2(1e-5), vec2(1.0));
        vec2 tx = pix - 0.5 * box;
        vec2 off = smoothstep(vec2(1.0) - box, vec2(1.0), fract(tx));
        vec4 t = texture(uGlyphs, (floor(tx) + 0.5 + off) / size);
        rgb *= t.rgb;
        a *= t.a;
    } else if (vExtra.x > 0.5) {
        a *= texture(uGlyphs, vUv).r;
    } else {
        float edge = max(vExtra.y, 1.0);
        float d = roundBox(vLocal, vShape.xy, vShape.z);
        a *= clamp(0.5 - d / edge, 0.0, 1.0);
        if (vShape.w > 0.0) a *= clamp(0.5 + (d + vShape.w) / edge, 0.0, 1.0);
    }
    if (vFill.x > 0.5) {
        float turn = 6.2831853;
        float rel = mod((atan(vLocal.y, vLocal.x) - vFill.z) * vFill.w, turn);
        float limit = vFill.y * turn;
        float r = max(length(vLocal), 1.0);
        a *= clamp((limit - rel) * r + 0.5, 0.0, 1.0);
    }
    if (a <= 0.0) discard;
    fragColor = vec4(rgb * a, a);
}
)";

}  // namespace

// Returns null if the program does not build. The destructor then runs on a half-made object,
// which is why it checks its ids for zero.
std::unique_ptr<GlUiRenderer> GlUiRenderer::create() {
    std::unique_ptr<GlUiRenderer> r(new GlUiRenderer());
    if (!r->init()) return nullptr;
    return r;
}

bool GlUiRenderer::init() {
    program_ = buildProgram("ui", kVertex, kFragment);
    if (!program_) return false;
    screen_ = glGetUniformLocation(program_, "uScreen");
    glyphs_ = glGetUniformLocation(program_, "uGlyphs");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    // The VAO comes first so that it records the index buffer binding and the attribute layout;
    // draw then only has to bind the VAO to get the layout back.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    struct Attr {
        GLint size;
        std::size_t offset;
    };
    // The position in this table is the attribute location, so its order must match the layout
    // qualifiers in kVertex.
    const Attr attrs[] = {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},
                          {4, offsetof(UiVertex, color)},    {2, offsetof(UiVertex, local)},
                          {4, offsetof(UiVertex, shape)},    {4, offsetof(UiVertex, fill)},
                          {2, offsetof(UiVertex, extra)}};
    for (GLuint i = 0; i < std::size(attrs); ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attrs[i].size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(attrs[i].offset));
    }
    glBindVertexArray(0);
    return true;
}

GlUiRenderer::~GlUiRenderer() {
    for (const PageTexture& p : pages_) deletePage(p);
    for (const GLuint id : pictures_) glDeleteTextures(1, &id);
    if (indices_) glDeleteBuffers(1, &indices_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

namespace {

// A new texture, bound: linear filtering, edges clamped.
GLuint newClampedTexture() {
    // The texture is left bound on purpose: callers go straight on to glTexImage2D.
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Neither kind of texture has mipmaps, which the default minification filter would require.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

GLuint newPageTexture() {
    const GLuint id = newClampedTexture();
    // Only reserves storage, one byte per texel read as red in the shader. The contents are
    // undefined until syncAtlas fills the whole page.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
    return id;
}

}  // namespace

// A page that has not changed since its first upload has only one of its textures, so the other id
// is zero.
void GlUiRenderer::deletePage(const PageTexture& p) {
    for (const GLuint id : p.ids) {
        if (id) glDeleteTextures(1, &id);
    }
}

void GlUiRenderer::syncAtlas(const GlyphAtlas& atlas) {
    // A new generation invalidates every cached page, so all are deleted and the loop below
    // uploads them afresh.
    if (atlas.generation() != atlasGeneration_) {
        for (const PageTexture& p : pages_) deletePage(p);
        pages_.clear();
        atlasGeneration_ = atlas.generation();
    }
    const auto& pages = atlas.pages();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i == pages_.size()) pages_.emplace_back();
        PageTexture& t = pages_[i];
        // Unchanged pages cost just this comparison.
        if (t.version == pages[i].version) continue;
        // A new page starts in its first texture; a changed one moves to the other.
        if (t.version != 0) t.current ^= 1;
        // The second texture is made at the first change. Successive versions of a page go to
        // texture 0, then 1, then 0 again, so an upload avoids the texture used most recently,
        // which the GPU may still be reading.
        if (!t.ids[t.current]) t.ids[t.current] = newPageTexture();
        glBindTexture(GL_TEXTURE_2D, t.id());
        // The full page is sent, not just the new glyphs, because the texture being switched to
        // missed the previous update.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, GL_RED,
                        GL_UNSIGNED_BYTE, pages[i].pixels.data());
        t.version = pages[i].version;
    }
}

// Keeps pictures_ in step with the library so that a picture's id is also its index in the vector.
void GlUiRenderer::syncPictures(const PictureLibrary& pictures) {
    if (pictures.generation() != picturesGeneration_) {
        for (const GLuint id : pictures_) glDeleteTextures(1, &id);
        pictures_.clear();
        picturesGeneration_ = pictures.generation();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Pictures are only ever added between clears, so the new ones are those past the end.
    for (const Picture* p = pictures.byId(static_cast<int>(pictures_.size())); p;
         p = pictures.byId(static_cast<int>(pictures_.size()))) {
        const GLuint id = newClampedTexture();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p->width, p->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     p->rgba.data());
        pictures_.push_back(id);
    }
}

void GlUiRenderer::draw(const UiDrawList& list, const GlyphAtlas& atlas, const PictureLibrary& pictures) {
    // An empty list skips the syncs too; pending atlas or picture changes wait for the next list
    // that has indices.
    if (list.indices.empty()) return;
    syncAtlas(atlas);
    syncPictures(pictures);
    const Screen& s = screen();
    glViewport(0, 0, s.width, s.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The fragment shader outputs colour already multiplied by alpha, so the source factor is one.
    // Using GL_SRC_ALPHA here would apply alpha twice and darken soft edges.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screen_, static_cast<float>(s.width), static_cast<float>(s.height));
    glUniform1i(glyphs_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // Index buffer bindings belong to the VAO, so this must come after vao_ is bound or it would
    // alter another one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
    // Batches are drawn in list order with no depth test, so later ones cover earlier ones.
    for (const UiBatch& b : list.batches) {
        if (b.indexCount == 0) continue;
        if (b.clipped) {
            if (b.clip.empty()) continue;
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards so that partly covered pixels are kept: a clip from 10.4 to 20.2
            // becomes 10 to 21, 11 pixels wide. Scissor boxes count from the bottom left, as the
            // vertex positions do.
            const glm::ivec2 lo = glm::ivec2(glm::floor(b.clip.min));
            const glm::ivec2 hi = glm::ivec2(glm::ceil(b.clip.max));
            glScissor(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        GLuint texture = 0;
        // A negative page turns into a huge unsigned value, so it fails the range checks below and
        // the texture stays 0.
        const auto at = static_cast<std::size_t>(b.page);
        if (b.texture == UiTexture::Glyphs && at < pages_.size()) texture = pages_[at].id();
        if (b.texture == UiTexture::Picture && at < pictures_.size()) texture = pictures_[at];
        glBindTexture(GL_TEXTURE_2D, texture);
        // The last argument is a byte offset: firstIndex 6 becomes 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)));
    }
    // Switched off so that the last clip does not limit whatever is drawn or cleared next.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace q3d
