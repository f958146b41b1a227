/*
 * Each recorder subscribes to one event in its constructor, appends whatever arrives to its own
 * vector and unsubscribes in its destructor.
 */
#include "platform/headless/AudioRecorder.h"

#include <algorithm>

namespace q3d {

AudioRecorder::AudioRecorder()
    : subscription_(audio().played.subscribe([this](const PlayRecord& r) { plays_.push_back(r); })) {}

// The listener captures this, so it must not outlive the recorder.
AudioRecorder::~AudioRecorder() { audio().played.unsubscribe(subscription_); }

std::size_t AudioRecorder::count(const std::string& clipName) const {
    return static_cast<std::size_t>(
        std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& r) { return r.name == clipName; }));
}

HapticsRecorder::HapticsRecorder()
    : subscription_(Haptics::pulsed().subscribe([this](HapticPulse p) { pulses_.push_back(p); })) {}

HapticsRecorder::~HapticsRecorder() { Haptics::pulsed().unsubscribe(subscription_); }

}  // namespace q3d
