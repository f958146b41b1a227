/*
 * Renders a frame's draw list with OpenGL: lit meshes in instanced batches, contact shadows,
 * outlines, then flip-book images as flat sprites in screen pixels. Meshes and frame textures are
 * copied to the GPU on first use and cached, and the two groups of shader programs are built the
 * same way, each remembering a failure. drawScene packs every instance of the frame into one
 * buffer, and each draw points its mesh's vertex array at its own slice. The screen size drawScene
 * stores is what readPixels later uses. Everything here needs the GL context current.
 */
#include "platform/gl/GlRenderer.h"

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/Screen.h"
#include "platform/engine/render/FlipBook.h"
#include "platform/log.h"

namespace q3d {
using namespace gl;

namespace {

// 16 floats of matrix and 4 of colour, 80 bytes per instance. The packing in drawScene, the
// offsets in bindInstances and shader locations 3 to 7 all depend on this layout.
constexpr std::size_t kInstanceFloats = 20;  // model matrix, colour
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

// Shared by the lit and the outline pass; the outline pass pushes vertices out from the
// mesh centre by uInflate world units so the rim is even around any shape.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
uniform float uInflate;
uniform vec3 uCenter;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec3 n = normalize(mat3(iModel) * aNormal);
    vec4 world = iModel * vec4(aPosition, 1.0);
    if (uInflate > 0.0) {
        vec3 outward = mat3(iModel) * (aPosition - uCenter);
        world.xyz += normalize(outward + n * 0.001) * uInflate;
    }
    vWorld = world.xyz;
    vNormal = n;
    // Colours are authored in sRGB; decoded here, per vertex, since a part's colour is flat.
    vec4 c = aColor * iColor;
    vColor = vec4(pow(c.rgb, vec3(2.2)), c.a);
    gl_Position = uViewProj * world;
}
)";

// Soft look for a casual game: hemisphere ambient (sky above, warm ground below), a wrapped
// key light so shadows never go black, a gentle highlight and a light rim on the edges.
// Every pixel of the frame runs this on a software rasteriser, so there is no pow: the
// highlight's 40th power is repeated squaring and the gamma encode is a polynomial in one
// square root (within two thirds of a level in 255 of c^(1/2.2), white staying white).
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
out vec4 fragColor;
vec3 encodeGamma(vec3 c) {
    vec3 r = sqrt(clamp(c, 0.0, 1.0));
    return r * (1.31843 + r * (-0.93635 + r * (1.06514 - 0.44722 * r)));
}
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 base = vColor.rgb;
    vec3 v = normalize(uCameraPos - vWorld);
    float wrap = clamp((dot(n, uLightDir) + 0.4) / 1.4, 0.0, 1.0);
    vec3 ambient = mix(vec3(0.42, 0.36, 0.34), vec3(0.78, 0.84, 0.98), n.y * 0.5 + 0.5) * 0.55;
    vec3 key = vec3(1.0, 0.96, 0.9) * wrap * wrap * 0.85;
    vec3 h = normalize(uLightDir + v);
    float s2 = max(dot(n, h), 0.0);
    s2 *= s2;
    float s8 = s2 * s2;
    s8 *= s8;
    float s32 = s8 * s8;
    s32 *= s32;
    // A broad soft sheen under a small bright highlight: lacquered toys, not plastic wrap.
    float specular = s32 * s8 * 0.22 + s8 * 0.09;
    float edge = 1.0 - max(dot(n, v), 0.0);
    // The rim is brighter on the side turned from the key light, as a back light would be.
    float rim = edge * edge * edge * (0.22 + 0.2 * max(-dot(n.xz, uLightDir.xz), 0.0));
    vec3 c = base * (ambient + key) + vec3(specular) + rim * vec3(1.0, 0.97, 0.92) * (0.3 + base);
    fragColor = vec4(encodeGamma(c), vColor.a);
}
)";

// Paired with the mesh vertex shader, whose outputs it declares but ignores. The colour is written
// as given, without the decoding and encoding the lit pass applies.
const char* kFlatFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uFlatColor;
out vec4 fragColor;
void main() { fragColor = uFlatColor; }
)";

// Builds a quad without vertex data: the two low bits of gl_VertexID, 0 to 3, give the corners of
// a triangle strip. Pixel y grows upwards while the picture's first row is its top, hence the
// flipped v. On an 800 by 600 screen, a centre of (400, 300) with half size 50 puts the first
// corner at pixel (350, 250), which is (-0.125, -0.167) in clip space.
const char* kSpriteVertex = R"(
uniform vec4 uRect;    // centre x, y, half width, half height in pixels
uniform vec2 uScreen;  // pixels
out vec2 vUv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vUv = vec2(corner.x, 1.0 - corner.y);
    vec2 p = uRect.xy + (corner * 2.0 - 1.0) * uRect.zw;
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The tint multiplies alpha as well as colour, so lowering its alpha fades the image.
const char* kSpriteFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uTint;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * uTint; }
)";

}  // namespace

// Call with the context current and the entry points loaded, since it creates GL objects at once.
// Programs, meshes and textures wait for their first use.
std::unique_ptr<GlRenderer> GlRenderer::create(float renderScale, bool windowDepth) {
    std::unique_ptr<GlRenderer> r(new GlRenderer(renderScale, windowDepth));
    // Stays without attributes; a core profile context refuses to draw unless some vertex array is
    // bound.
    glGenVertexArrays(1, &r->spriteVao_);
    glGenBuffers(1, &r->instanceBuffer_);
    return r;
}

bool GlRenderer::meshProgramsReady() {
    if (meshPrograms_ != Programs::Unbuilt) return meshPrograms_ == Programs::Built;
    // Assumed failed until both programs are ready, so a broken shader is compiled and logged
    // once, not every frame. If only one of them links, its id is kept and the destructor frees
    // it.
    meshPrograms_ = Programs::Failed;
    lit_.id = buildProgram("lit", kMeshVertex, kLitFragment);
    outline_.id = buildProgram("outline", kMeshVertex, kFlatFragment);
    if (!lit_.id || !outline_.id) {
        log::system("GL: the 3D scene is not drawn");
        return false;
    }
    // Both programs share one struct. A uniform that a program lacks, such as uFlatColor in the
    // lit one, gets location -1, and GL ignores writes to that.
    for (LitProgram* p : {&lit_, &outline_}) {
        p->viewProj = glGetUniformLocation(p->id, "uViewProj");
        p->cameraPos = glGetUniformLocation(p->id, "uCameraPos");
        p->lightDir = glGetUniformLocation(p->id, "uLightDir");
        p->inflate = glGetUniformLocation(p->id, "uInflate");
        p->center = glGetUniformLocation(p->id, "uCenter");
        p->flatColor = glGetUniformLocation(p->id, "uFlatColor");
    }
    meshPrograms_ = Programs::Built;
    return true;
}

// Kept apart from the mesh programs so that a failure of one group leaves the other drawing.
bool GlRenderer::spriteProgramReady() {
    if (spritePrograms_ != Programs::Unbuilt) return spritePrograms_ == Programs::Built;
    spritePrograms_ = Programs::Failed;
    spriteProgram_ = buildProgram("sprite", kSpriteVertex, kSpriteFragment);
    if (!spriteProgram_) {
        log::system("GL: flip-book images are not drawn");
        return false;
    }
    spriteRect_ = glGetUniformLocation(spriteProgram_, "uRect");
    spriteScreen_ = glGetUniformLocation(spriteProgram_, "uScreen");
    spriteTint_ = glGetUniformLocation(spriteProgram_, "uTint");
    spriteTexture_ = glGetUniformLocation(spriteProgram_, "uTexture");
    spritePrograms_ = Programs::Built;
    return true;
}

// Frees the GPU copies and empties the cache. Pointers that upload() returned earlier are invalid
// afterwards.
void GlRenderer::dropMeshes() {
    for (GpuMesh& m : meshes_) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vertices) glDeleteBuffers(1, &m.vertices);
        if (m.indices) glDeleteBuffers(1, &m.indices);
    }
    meshes_.clear();
}

// The context must still be current here, as the GPU objects are released through it.
GlRenderer::~GlRenderer() {
    dropMeshes();
    for (auto& [set, textures] : frameTextures_) {
        glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    }
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (spriteVao_) glDeleteVertexArrays(1, &spriteVao_);
    for (GLuint p : {lit_.id, outline_.id, spriteProgram_}) {
        if (p) glDeleteProgram(p);
    }
}

// Returns the GPU copy of a mesh, making it on first use, or null when there is nothing to draw.
// The pointer leads into meshes_, which a later upload() may resize or clear, so use it before the
// next call.
const GlRenderer::GpuMesh* GlRenderer::upload(MeshId id) {
    if (meshGeneration_ != meshLibrary().generation()) {
        dropMeshes();  // the library was cleared: the ids name other meshes now
        meshGeneration_ = meshLibrary().generation();
    }
    // The id is the index: id 5 needs six slots. Slots added on the way have no vertex array yet,
    // which marks them as not uploaded.
    if (meshes_.size() <= id) meshes_.resize(id + 1);
    GpuMesh& g = meshes_[id];
    if (g.vao) return &g;
    const Mesh* mesh = meshLibrary().get(id);
    // The slot stays blank, so a mesh that gains its data later is picked up by a later call.
    if (!mesh || mesh->indices.empty()) return nullptr;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glGenBuffers(1, &g.indices);
    // The element buffer binding belongs to the bound vertex array, so draws need only bind the
    // array to find their indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
    // A mat4 attribute takes four locations, 3 to 6, and the colour takes 7. They advance once per
    // instance; their pointers are left to bindInstances, which has to run before every draw of
    // this mesh.
    for (GLuint loc = 3; loc <= 7; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    // Unbound so that a later element buffer binding cannot alter this mesh's array.
    glBindVertexArray(0);
    return &g;
}

// Stands in for a base-instance draw, which neither GL 3.3 nor GLES 3.0 offers: the attribute
// offsets are moved instead.
void GlRenderer::bindInstances(std::size_t firstInstance) {
    // The VAO is bound; point its per-instance attributes at this batch's slice.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // For firstInstance 2 the base is byte 160: the matrix columns start at 160, 176, 192 and 208,
    // the colour at 224.
    const std::size_t base = firstInstance * kInstanceStride;
    for (GLuint col = 0; col < 4; ++col) {
        glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + sizeof(float) * 4 * col));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(base + 16 * sizeof(float)));
}

// Draws opaque batches, contact shadows, transparent batches, then outlines. Transparent batches
// have to come last in the list, because the loop switches blending on and depth writes off at the
// first one and restores them only after the loop.
void GlRenderer::drawScene(const DrawList& list, RenderStats& stats) {
    const Screen& s = screen();
    const gl::SceneTarget::Pass pass = sceneTarget_.begin(s.width, s.height);
    lastWidth_ = s.width;
    lastHeight_ = s.height;
    glDisable(GL_SCISSOR_TEST);
    // Clearing obeys the scissor box and the depth mask, so both are reset first or parts of the
    // old frame could survive.
    glDepthMask(GL_TRUE);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Comes after the clear, so a frame without a camera or programs still shows the background
    // colour.
    if (!list.hasCamera || !meshProgramsReady()) return;

    // Every instance of the frame goes up in one buffer: batches first, then outlines.
    staging_.clear();
    for (const DrawBatch& b : list.batches) {
        for (const DrawInstance& i : b.instances) {
            staging_.insert(staging_.end(), glm::value_ptr(i.model), glm::value_ptr(i.model) + 16);
            staging_.insert(staging_.end(), glm::value_ptr(i.color), glm::value_ptr(i.color) + 4);
        }
    }
    // Counted in instances, not floats. Batches of 3 and 2, one outline and four shadows give
    // outlineBase 5 and shadowBase 6, with 200 floats in all.
    const std::size_t outlineBase = staging_.size() / kInstanceFloats;
    for (const OutlineItem& o : list.outlines) {
        staging_.insert(staging_.end(), glm::value_ptr(o.model), glm::value_ptr(o.model) + 16);
        staging_.insert(staging_.end(), glm::value_ptr(o.color), glm::value_ptr(o.color) + 4);
    }
    const std::size_t shadowBase = staging_.size() / kInstanceFloats;
    for (const ContactShadow& c : list.shadows) {
        // The scale acts first, stretching the mesh about its own origin before it is moved. With
        // radii (2, 3) and centre (5, 0, 1), the mesh point (1, 0, 0) lands on (7, 0, 1).
        const glm::mat4 m =
            glm::scale(glm::translate(glm::mat4(1.0f), c.center), {c.radii.x, 1.0f, c.radii.y});
        staging_.insert(staging_.end(), glm::value_ptr(m), glm::value_ptr(m) + 16);
        staging_.insert(staging_.end(), glm::value_ptr(c.tint), glm::value_ptr(c.tint) + 4);
    }
    if (staging_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data(),
                 GL_STREAM_DRAW);

    const glm::mat4 viewProj = list.projection * list.view;
    // Points from the surface towards the light, as the shader brightens normals that align with
    // it. It must be unit length for the dot products there.
    const glm::vec3 lightDir = glm::normalize(glm::vec3(-0.35f, 1.0f, -0.45f));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The scene is left-handed, so outward-wound triangles reach the screen clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    glUseProgram(lit_.id);
    glUniformMatrix4fv(lit_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(lit_.cameraPos, 1, glm::value_ptr(list.cameraPosition));
    glUniform3fv(lit_.lightDir, 1, glm::value_ptr(lightDir));
    // Zero skips the shader branch that pushes vertices out, so uCenter need not be set for this
    // program.
    glUniform1f(lit_.inflate, 0.0f);
    std::size_t first = 0;
    bool shadowsDrawn = false;
    for (const DrawBatch& b : list.batches) {
        // Shadows go in just before the first see-through batch, while blending is still off and
        // depth is still written, so see-through objects blend over them.
        if (b.transparent && !shadowsDrawn) {
            shadowsDrawn = true;
            drawContactShadows(list, shadowBase, stats);
        }
        const GpuMesh* g = upload(b.mesh);
        if (g) {
            if (b.transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                // See-through surfaces are still tested against solid ones but do not hide one
                // another.
                glDepthMask(GL_FALSE);
            }
            glBindVertexArray(g->vao);
            bindInstances(first);
            const auto count = static_cast<GLsizei>(b.instances.size());
            glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, count);
            ++stats.drawCalls;
            stats.instances += b.instances.size();
            stats.triangles += b.instances.size() * static_cast<std::size_t>(g->indexCount / 3);
        }
        // Advances even when the mesh was skipped, because its instances were packed all the same;
        // otherwise every later batch would read the wrong slice.
        first += b.instances.size();
    }
    // Reached when the list holds no transparent batch.
    if (!shadowsDrawn) drawContactShadows(list, shadowBase, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    if (!list.outlines.empty()) {
        // Back faces of a slightly inflated copy: only the rim shows around the object.
        glUseProgram(outline_.id);
        glUniformMatrix4fv(outline_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glCullFace(GL_FRONT);
        // One draw per outline, since width, centre and colour are uniforms and not instance data.
        for (std::size_t k = 0; k < list.outlines.size(); ++k) {
            const OutlineItem& o = list.outlines[k];
            const GpuMesh* g = upload(o.mesh);
            if (!g) continue;
            glUniform1f(outline_.inflate, o.width);
            // The centre is in mesh space: the shader subtracts it from the raw position before
            // applying the model matrix.
            glUniform3fv(outline_.center, 1, glm::value_ptr(meshLibrary().bounds(o.mesh).center()));
            glUniform4fv(outline_.flatColor, 1, glm::value_ptr(o.color));
            glBindVertexArray(g->vao);
            bindInstances(outlineBase + k);
            glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, 1);
            ++stats.drawCalls;
        }
        // Back to the usual side; the culling and the depth test are switched off below, so what
        // draws next starts without them.
        glCullFace(GL_BACK);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// Draws all shadows as one more instanced batch. It relies on drawScene having the lit program
// bound and its uniforms set, and it leaves another vertex array bound, so the caller has to bind
// its own afterwards.
void GlRenderer::drawContactShadows(const DrawList& list, std::size_t firstInstance, RenderStats& stats) {
    if (list.shadows.empty()) return;
    const GpuMesh* g = upload(DrawList::shadowMesh());
    if (!g) return;
    glBindVertexArray(g->vao);
    bindInstances(firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(list.shadows.size()));
    ++stats.drawCalls;
    stats.triangles += list.shadows.size() * static_cast<std::size_t>(g->indexCount / 3);
}

// Returns the texture for one frame of a set, uploading the whole set the first time it is asked
// for. An empty set is cached too and is not looked up again.
GLuint GlRenderer::frameTexture(const std::string& set, int frame) {
    auto it = frameTextures_.find(set);
    if (it == frameTextures_.end()) {
        const std::vector<RgbaImage>& frames = FlipBook::frames(set);
        std::vector<GLuint> textures(frames.size());
        if (!textures.empty()) glGenTextures(static_cast<GLsizei>(textures.size()), textures.data());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            glBindTexture(GL_TEXTURE_2D, textures[i]);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frames[i].width, frames[i].height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, frames[i].pixels.data());
            // Only level 0 is uploaded. The default minifying filter expects mipmaps, and without
            // this the texture would be incomplete and sample as black.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        it = frameTextures_.emplace(set, std::move(textures)).first;
    }
    // 0 is never a generated texture name, so the caller can take it to mean that there is nothing
    // to draw.
    if (frame < 0 || static_cast<std::size_t>(frame) >= it->second.size()) return 0;
    return it->second[static_cast<std::size_t>(frame)];
}

// Sprites are drawn in list order without a depth test, so later ones cover earlier ones.
void GlRenderer::drawFlipBooks(const DrawList& list, RenderStats& stats) {
    if (list.flipBooks.empty() || !spriteProgramReady()) return;
    const Screen& s = screen();
    // Sprite positions are in screen pixels, so the viewport has to span the whole screen whatever
    // was set before.
    glViewport(0, 0, s.width, s.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque. Source alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1; the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(spriteProgram_);
    glUniform2f(spriteScreen_, static_cast<float>(s.width), static_cast<float>(s.height));
    glUniform1i(spriteTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(spriteVao_);
    for (const FlipBookItem& f : list.flipBooks) {
        const GLuint tex = frameTexture(f.frameSet, f.frame);
        if (!tex) continue;
        glBindTexture(GL_TEXTURE_2D, tex);
        // The size is the full edge of a square, while the shader wants half extents: 100 becomes
        // 50.
        glUniform4f(spriteRect_, f.center.x, f.center.y, f.size * 0.5f, f.size * 0.5f);
        glUniform4fv(spriteTint_, 1, glm::value_ptr(f.tint));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// Copies the bound read framebuffer at the size of the last drawScene. Before any scene was drawn
// it returns false and leaves the output untouched.
bool GlRenderer::readPixels(RgbaImage& out) {
    if (lastWidth_ <= 0 || lastHeight_ <= 0) return false;
    RgbaImage image(lastWidth_, lastHeight_);
    // Rows are packed without padding, as the image's pixel array expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, lastWidth_, lastHeight_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL rows start at the bottom; pictures start at the top. Alpha is opaque on screen.
    const std::size_t row = static_cast<std::size_t>(lastWidth_) * 4;
    // Swaps rows from both ends towards the middle. With height 5, rows 0 and 4 then 1 and 3
    // change places, and row 2 stays.
    for (int y = 0; y < lastHeight_ / 2; ++y) {
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((lastHeight_ - 1 - y) * row));
    }
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    out = std::move(image);
    return true;
}

}  // namespace q3d
