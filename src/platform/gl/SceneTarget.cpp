/*
 * Lets the 3D pass draw at a lower resolution than the window and then stretches the picture over
 * it. begin() works out the scale, makes or reuses an offscreen framebuffer and returns a Pass;
 * the Pass's destructor calls present(), which draws the colour texture into the window. The Pass
 * holds a plain pointer, so it must end before the SceneTarget does and before anything meant to
 * lie on top is drawn. When no target is needed or none can be made, the Pass is empty and drawing
 * goes to the window.
 */
#include "platform/gl/SceneTarget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gl/SoftwareRasteriser.h"
#include "platform/log.h"

namespace q3d::gl {

namespace {

// One triangle over the whole window; the picture is sampled with linear filtering.
const char* kPresentVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

}  // namespace

float sceneScale(float requested, bool softwareRasteriser, bool multisampledWindow, int width, int height) {
    if (multisampledWindow || width <= 0 || height <= 0) return 1.0f;
    if (requested > 0.0f) return std::clamp(requested, 0.25f, 1.0f);
    if (!softwareRasteriser) return 1.0f;
    // Widened to double so that the product cannot overflow an int.
    const double pixels = static_cast<double>(width) * height;
    // The square root is there because the scale applies to both sides. A 1920x1080 window has
    // 2073600 pixels, the limit is 518400, the ratio 0.25 and the scale 0.5, so the pass draws
    // 960x540. Smaller windows would give more than 1 and are held at 1.
    return static_cast<float>(std::min(1.0, std::sqrt(kSoftwareScenePixels / pixels)));
}

SceneTarget::SceneTarget(float requestedScale, bool windowDepth)
    : requested_(requestedScale), windowDepth_(windowDepth) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, which is taken as no software rasteriser.
    software_ = isSoftwareRasteriser(name ? name : "");
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    multisampled_ = samples > 0;
}

SceneTarget::~SceneTarget() {
    release();
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SceneTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed so that a second call deletes nothing and resize() cannot mistake a deleted target
    // for a fitting one.
    framebuffer_ = colour_ = depth_ = 0;
    targetWidth_ = targetHeight_ = 0;
}

bool SceneTarget::presentReady() {
    if (program_) return true;
    program_ = buildProgram("present", kPresentVertex, kPresentFragment);
    if (!program_) return false;
    // Holds no attributes, but a core profile refuses to draw without a bound vertex array.
    glGenVertexArrays(1, &vao_);
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uScene"), 0);
    glUseProgram(0);
    return true;
}

bool SceneTarget::resize(int width, int height) {
    // The usual case from frame to frame; only a change of size rebuilds the textures.
    if (framebuffer_ && width == targetWidth_ && height == targetHeight_) return true;
    release();
    // Checked before anything is allocated, since a target that cannot be shown in the window is
    // of no use.
    if (!presentReady()) return false;
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log::system("GL: no offscreen target for the 3D pass; it draws at the window's resolution");
        release();
        return false;
    }
    // Recorded only once the framebuffer is complete, so these always describe a usable target.
    targetWidth_ = width;
    targetHeight_ = height;
    return true;
}

SceneTarget::Pass SceneTarget::begin(int width, int height) {
    windowWidth_ = drawWidth_ = width;
    windowHeight_ = drawHeight_ = height;
    // After one failure the scale stays 1, so a reduced size is not tried again every frame.
    const float scale = failed_ ? 1.0f : sceneScale(requested_, software_, multisampled_, width, height);
    if (scale < 1.0f || !windowDepth_) {
        // At least one pixel a side, because rounding a narrow window, or a width of 0, could
        // otherwise ask for an empty texture.
        const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
        if (resize(w, h)) {
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
            glViewport(0, 0, w, h);
            drawWidth_ = w;
            drawHeight_ = h;
            return Pass(this);
        }
        failed_ = true;
    }
    // Frees a target left from an earlier size that needed scaling. Framebuffer 0 needs no binding
    // here: present() and a failed resize() both leave it bound.
    release();
    glViewport(0, 0, width, height);
    return Pass(nullptr);
}

void SceneTarget::present() {
    // A draw, not a framebuffer blit: a software rasteriser spreads a draw over its threads
    // and has a fast path for a plain texture copy; its scaled blit takes several times as long.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth_, windowHeight_);
    // State left by the 3D pass could cut off, reject or mix the copy, so each such test is turned
    // off.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glBindVertexArray(vao_);
    // Vertices 0, 1 and 2 get the corners (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1)
    // and (-1,3). The triangle reaches past the window, and the part inside it has texture
    // coordinates from 0 to 1.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

SceneTarget::Pass::~Pass() {
    if (target_) target_->present();
}

}  // namespace q3d::gl
