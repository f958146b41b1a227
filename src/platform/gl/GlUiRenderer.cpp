/*
 * Turns a frame's UI draw list into OpenGL draws. One vertex array and two buffers are set up
 * once; after that, draw() first brings the page and picture textures into step with their
 * sources, then streams the vertices and indices, then walks the batches in list order. Each batch
 * sets its clip and texture and is cut into runs of quads that share a shader variant. Textures
 * are kept by index, so a batch's page number leads straight to its texture, and a generation
 * number tells when the whole set must be dropped.
 */
#include "platform/gl/GlUiRenderer.h"

#include <cstddef>

#include "platform/engine/Screen.h"
#include "platform/log.h"

namespace q3d {

using namespace gl;

std::unique_ptr<GlUiRenderer> GlUiRenderer::create() {
    std::unique_ptr<GlUiRenderer> r(new GlUiRenderer());
    // On failure the unique_ptr destroys the half-made renderer, whose buffer names are still 0
    // because init() builds the shader before it generates them.
    if (!r->init()) return nullptr;
    return r;
}

bool GlUiRenderer::init() {
    // The variant of most batches, built now so a shader that cannot build is known at once.
    if (!programs_.get(UiShape | UiGlyph).id) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    // The vertex array records the index buffer binding and, for each attribute, the buffer bound
    // to GL_ARRAY_BUFFER at the time of the pointer call, so it must be bound before both.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    struct Attr {
        GLint size;
        std::size_t offset;
    };
    // Entry i feeds layout location i of kUiVertexShader, so the order here and the numbers there
    // must change together.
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
}

namespace {

// A new texture, bound: linear filtering, edges clamped.
GLuint newClampedTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

GLuint newPageTexture() {
    const GLuint id = newClampedTexture();
    // Only reserves the storage, one byte a texel; syncAtlas() fills the whole page right after.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, nullptr);
    return id;
}

}  // namespace

void GlUiRenderer::deletePage(const PageTexture& p) {
    for (const GLuint id : p.ids) {
        if (id) glDeleteTextures(1, &id);
    }
}

// Uploads the pages whose version differs from the one last uploaded. Version 0 in a PageTexture
// means that nothing has been uploaded yet.
void GlUiRenderer::syncAtlas(const GlyphAtlas& atlas) {
    if (atlas.generation() != atlasGeneration_) {
        for (const PageTexture& p : pages_) deletePage(p);
        pages_.clear();
        atlasGeneration_ = atlas.generation();
    }
    const auto& pages = atlas.pages();
    // Page rows are one byte a texel with no padding; the default alignment of 4 would skip bytes
    // between rows for a width not divisible by 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i == pages_.size()) pages_.emplace_back();
        PageTexture& t = pages_[i];
        if (t.version == pages[i].version) continue;
        // A new page starts in its first texture; a changed one moves to the other.
        if (t.version != 0) t.current ^= 1;
        // The second texture is made only at a page's first change: the first upload goes to
        // ids[0], the next creates ids[1], the one after returns to ids[0].
        if (!t.ids[t.current]) t.ids[t.current] = newPageTexture();
        glBindTexture(GL_TEXTURE_2D, t.id());
        // The whole page is sent, since the texture now being written missed the previous upload
        // and may lack more than the newest glyphs.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, GL_RED,
                        GL_UNSIGNED_BYTE, pages[i].pixels.data());
        t.version = pages[i].version;
    }
}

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
        // The index in this vector is the picture's id, and the new size is the next id the loop
        // asks for; a null from byId() ends it.
        pictures_.push_back(id);
    }
}

void GlUiRenderer::draw(const UiDrawList& list, const GlyphAtlas& atlas, const PictureLibrary& pictures) {
    // Changes to the atlas or pictures are not lost on an empty frame: the versions and
    // generations still differ at the next draw that has quads.
    if (list.indices.empty()) return;
    syncAtlas(atlas);
    syncPictures(pictures);
    const Screen& s = screen();
    glViewport(0, 0, s.width, s.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The fragment shader outputs colour already multiplied by alpha, hence GL_ONE for the source.
    // White at alpha 0.5 arrives as 0.5 and adds to half of what is behind it.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
    GLuint current = 0;
    for (const UiBatch& b : list.batches) {
        if (b.indexCount == 0) continue;
        if (b.clipped) {
            if (b.clip.empty()) continue;
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards so that partly covered pixels are kept: a clip from 10.4 to 20.2
            // becomes 10 to 21, a width of 11. No y flip is needed, as both the vertex shader and
            // glScissor count y from the bottom.
            const glm::ivec2 lo = glm::ivec2(glm::floor(b.clip.min));
            const glm::ivec2 hi = glm::ivec2(glm::ceil(b.clip.max));
            glScissor(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        GLuint texture = 0;
        // A negative page becomes a huge index here, so the range checks below turn it down and
        // texture 0 is bound.
        const auto at = static_cast<std::size_t>(b.page);
        if (b.texture == UiTexture::Glyphs && at < pages_.size()) texture = pages_[at].id();
        if (b.texture == UiTexture::Picture && at < pictures_.size()) texture = pictures_[at];
        glBindTexture(GL_TEXTURE_2D, texture);
        // Runs of quads that need the same parts share a draw.
        const UiVertex* quads = &list.vertices[list.indices[b.firstIndex]];
        // Relies on each quad having six indices and on a batch's quads lying one after another in
        // the vertex array, four vertices each, starting at the vertex its first index names.
        const std::size_t count = b.indexCount / 6;
        for (std::size_t first = 0; first < count;) {
            // For two shapes followed by a glyph, parts is 1 for the first run, which ends at 2,
            // and 2 for the second, giving two draws. Only neighbours are joined, so the painting
            // order stays as listed.
            const unsigned parts = uiShaderParts(quads + first * 4, 1);
            std::size_t end = first + 1;
            while (end < count && uiShaderParts(quads + end * 4, 1) == parts) ++end;
            const UiPrograms::Program& program = programs_.get(parts);
            if (program.id) {
                // Uniforms are set once for each switch of program. Because current starts at 0 in
                // every call, a resized window reaches each program before it draws.
                if (program.id != current) {
                    current = program.id;
                    glUseProgram(program.id);
                    glUniform2f(program.screen, static_cast<float>(s.width), static_cast<float>(s.height));
                    glUniform1i(program.glyphs, 0);
                }
                // An offset in bytes into the index buffer: firstIndex 12 and first 2 give (12 +
                // 12) * 4 = 96.
                const std::size_t offset = (b.firstIndex + first * 6) * sizeof(std::uint32_t);
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(offset));
            }
            first = end;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace q3d
