/*
 * Draws soft dark ellipses on the floor, all of them in a single instanced call. The program, the
 * disc mesh and the vertex layout are built by the first draw that has a shadow to show, and a
 * failed build is remembered so that later calls return at once. Each draw then refills one
 * instance buffer, whose layout the vertex array already knows. Culling and depth writes are left
 * on and blending off, so the caller should be in that state already; the depth test is the
 * caller's to set.
 */
#include "platform/gl/GlContactShadows.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/log.h"

namespace q3d {
using namespace gl;

namespace {

constexpr int kShadowRings = 3;           // soft falloff from the middle to the rim
constexpr int kShadowSegments = 12;       // round enough for a blob, cheap on a software rasteriser
// Must agree with the offsets in ready() and the order draw() fills: 24 bytes per shadow, the
// radii starting at byte 16.
constexpr std::size_t kShadowFloats = 6;  // centre, x and z radii, alpha

const char* kShadowVertex = R"(
layout(location = 0) in vec3 aDisc;  // x, z on the unit disc; darkness there
layout(location = 1) in vec4 iShadow;  // centre x, y, z; alpha
layout(location = 2) in vec2 iRadii;
uniform mat4 uViewProj;
out float vAlpha;
void main() {
    vAlpha = aDisc.z * iShadow.w;
    // A hair above the floor so that the floor never wins the depth test.
    vec3 world = vec3(iShadow.x + aDisc.x * iRadii.x, iShadow.y + 0.02, iShadow.z + aDisc.y * iRadii.y);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// A cool violet, not black: the tray's warm floor stays soft under it.
const char* kShadowFragment = R"(
in float vAlpha;
out vec4 fragColor;
void main() { fragColor = vec4(0.16, 0.10, 0.26, vAlpha); }
)";

}  // namespace

// Needs the GL context current. Names still 0 are skipped, so an object that never built anything
// makes no GL call.
GlContactShadows::~GlContactShadows() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    for (GLuint b : {disc_, indices_, instances_}) {
        if (b) glDeleteBuffers(1, &b);
    }
    if (program_) glDeleteProgram(program_);
}

bool GlContactShadows::ready() {
    if (state_ != State::Unbuilt) return state_ == State::Built;
    // Set before the build, so the early return below leaves it failed and the program is neither
    // retried nor logged every frame.
    state_ = State::Failed;
    program_ = buildProgram("contact shadow", kShadowVertex, kShadowFragment);
    if (!program_) {
        log::system("GL: contact shadows are not drawn");
        return false;
    }
    viewProj_ = glGetUniformLocation(program_, "uViewProj");
    // The disc: a centre and rings out to the rim, darkness falling off smoothly to nothing.
    std::vector<float> disc{0.0f, 0.0f, 1.0f};
    // Darkness is (1 - radius²)²: 1 in the middle, about 0.79 and 0.31 on the inner rings, and
    // exactly 0 on the rim, so no edge shows.
    for (int r = 1; r <= kShadowRings; ++r) {
        const float radius = static_cast<float>(r) / kShadowRings;
        const float fall = 1.0f - radius * radius;
        for (int s = 0; s < kShadowSegments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / kShadowSegments;
            disc.insert(disc.end(), {radius * std::cos(a), radius * std::sin(a), fall * fall});
        }
    }
    std::vector<std::uint32_t> index;
    for (int s = 0; s < kShadowSegments; ++s)
        index.insert(index.end(), {0u, 1u + s, 1u + (s + 1) % kShadowSegments});
    // Two triangles join each pair of neighbouring points on adjacent rings. The modulo closes the
    // ring: for r = 1, s = 11 the corners are 12, 24, 13 and 1.
    for (int r = 1; r < kShadowRings; ++r) {
        const std::uint32_t in = 1 + (r - 1) * kShadowSegments, out = in + kShadowSegments;
        for (std::uint32_t s = 0; s < kShadowSegments; ++s) {
            const std::uint32_t t = (s + 1) % kShadowSegments;
            index.insert(index.end(), {in + s, out + s, out + t, in + s, out + t, in + t});
        }
    }
    indexCount_ = static_cast<GLsizei>(index.size());
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &disc_);
    glBindBuffer(GL_ARRAY_BUFFER, disc_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(disc.size() * sizeof(float)), disc.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glGenBuffers(1, &indices_);
    // The vertex array records this binding, so it has to be bound at this point.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index.size() * sizeof(std::uint32_t)),
                 index.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    constexpr GLsizei stride = kShadowFloats * sizeof(float);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    // One step per instance, not per vertex; without it each disc point would read another
    // shadow's data.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    state_ = State::Built;
    return true;
}

int GlContactShadows::draw(const std::vector<ContactShadow>& shadows, const glm::mat4& viewProj) {
    if (shadows.empty() || !ready()) return 0;
    staging_.clear();
    for (const ContactShadow& s : shadows)
        staging_.insert(staging_.end(), {s.center.x, s.center.y, s.center.z, s.alpha, s.radii.x, s.radii.y});
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Refilling keeps the buffer's name, so the attribute pointers set in ready() stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data(),
                 GL_STREAM_DRAW);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Overlapping shadows blend without hiding each other or what is drawn later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // seen from above whichever way the disc winds
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(shadows.size()));
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return 1;
}

}  // namespace q3d
