/*
 * Draws the frames of a named set in memory on first request and steps a component through them.
 * play() shows frame 0 and starts a timed sequence, which moves on through setFrame() and hides
 * the image at the end. Objects that use the same set name share one cached vector and hold just a
 * frame index of their own.
 */
#include "platform/engine/render/FlipBook.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>

namespace q3d {
namespace {

constexpr int kFlashFrames = 9;
constexpr int kFlashSize = 128;

float smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// One frame of the merge flash at progress t in [0, 1]: a bright core that fades, a ring
// that opens, and eight soft rays that grow and thin out.
RgbaImage flashFrame(float t) {
    RgbaImage img(kFlashSize, kFlashSize);
    // The ring's centre line runs from 0.15 out to 0.9, where 1 is the image's edge, while its
    // half width shrinks from 0.12 to 0.048, so the border never cuts it.
    const float ringRadius = 0.15f + 0.75f * t;
    const float ringWidth = 0.12f * (1.0f - 0.6f * t);
    // Reaches 0 at t = 1, so the last frame is fully transparent.
    const float fade = 1.0f - t * t;
    for (int y = 0; y < kFlashSize; ++y) {
        for (int x = 0; x < kFlashSize; ++x) {
            const float px = (static_cast<float>(x) + 0.5f) / kFlashSize * 2.0f - 1.0f;
            const float py = (static_cast<float>(y) + 0.5f) / kFlashSize * 2.0f - 1.0f;
            const float r = std::sqrt(px * px + py * py);
            const float angle = std::atan2(py, px) + t * 0.6f;
            // The 0.05 keeps the two edges apart at t = 1, where smooth() would otherwise divide
            // by zero.
            const float core = (1.0f - smooth(0.0f, 0.45f * (1.0f - t) + 0.05f, r)) * fade;
            const float ring = (1.0f - smooth(0.0f, ringWidth, std::abs(r - ringRadius))) * fade;
            const float rayShape = std::pow(std::abs(std::cos(angle * 4.0f)), 24.0f);
            const float rays = rayShape * (1.0f - smooth(0.2f, 0.35f + 0.6f * t, r)) * fade * 0.9f;
            const float a = std::clamp(core + ring * 0.85f + rays, 0.0f, 1.0f);
            // White in the middle, warm gold outside.
            const float warm = smooth(0.0f, 0.6f, r);
            std::uint8_t* p = img.at(x, y);
            p[0] = 255;
            p[1] = static_cast<std::uint8_t>(255.0f * (1.0f - 0.18f * warm));
            p[2] = static_cast<std::uint8_t>(255.0f * (1.0f - 0.62f * warm));
            p[3] = static_cast<std::uint8_t>(255.0f * a);
        }
    }
    return img;
}

}  // namespace

const std::vector<RgbaImage>& FlipBook::frames(const std::string& set) {
    static std::map<std::string, std::vector<RgbaImage>> sets;  // kept by a process reset: packaged frames
    if (auto it = sets.find(set); it != sets.end()) return it->second;
    std::vector<RgbaImage> made;
    if (set == "mergeFlash") {
        for (int i = 0; i < kFlashFrames; ++i)
            made.push_back(flashFrame(static_cast<float>(i) / (kFlashFrames - 1)));
    }
    return sets.emplace(set, std::move(made)).first->second;
}

void FlipBook::setFrame(int index) {
    const int n = frameCount();
    // The second modulo brings negatives into range: with 9 frames, -1 gives -1 + 9 = 8.
    frame_ = n > 0 ? ((index % n) + n) % n : 0;
}

void FlipBook::play(double secondsPerFrame) {
    // An earlier run must end first, or it would go on moving frame_ and hide the new one.
    stopAllSequences();
    setFrame(0);
    show();
    startSequence(playSequence(secondsPerFrame));
}

Task FlipBook::playSequence(double secondsPerFrame) {
    const int n = std::max(frameCount(), 2);  // a single frame still shows for one step
    for (int next = 1; next < n; ++next) {
        co_await waitSeconds(secondsPerFrame);
        setFrame(next);
        if (next == n - 1) hide();
    }
}

}  // namespace q3d
