#include "platform/gl/GlFrameFence.h"

#include "platform/log.h"

namespace q3d::gl {

namespace {
// Long enough for any frame a player would sit through; a driver that never signals must
// not hang the game.
constexpr GLuint64 kWaitNanoseconds = 2'000'000'000;
}  // namespace

FrameFence::~FrameFence() {
    if (previous_) glDeleteSync(previous_);
}

void FrameFence::frameSent() {
    GLsync sent = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (previous_) {
        const GLenum r = glClientWaitSync(previous_, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNanoseconds);
        if ((r == GL_WAIT_FAILED || r == GL_TIMEOUT_EXPIRED) && !warned_) {
            warned_ = true;
            log::system(r == GL_WAIT_FAILED ? "GL: waiting for a drawn frame failed"
                                            : "GL: a frame took more than 2 s to draw");
        }
        glDeleteSync(previous_);
    }
    previous_ = sent;
}

}  // namespace q3d::gl
