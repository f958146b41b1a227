/*
 * Events append to a vector in the order they arrive, and tests read it back whole or as a count.
 * clear() empties the vector but keeps the subscription, so a test can count only what follows.
 */
#pragma once
// Recording listeners for tests: every effect played and every haptic pulse given while the
// recorder lives.
#include <string>
#include <vector>

#include "platform/audio.h"

namespace q3d {

class AudioRecorder {
  public:
    AudioRecorder();
    ~AudioRecorder();
    // Not copyable: the listener holds this object's address, and two copies would unsubscribe the
    // same id.
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    const std::vector<PlayRecord>& plays() const { return plays_; }
    std::size_t count(const std::string& clipName) const;
    void clear() { plays_.clear(); }

  private:
    int subscription_;
    std::vector<PlayRecord> plays_;
};

class HapticsRecorder {
  public:
    HapticsRecorder();
    ~HapticsRecorder();
    HapticsRecorder(const HapticsRecorder&) = delete;
    HapticsRecorder& operator=(const HapticsRecorder&) = delete;

    std::size_t lightImpacts() const { return pulses_.size(); }
    const std::vector<HapticPulse>& pulses() const { return pulses_; }
    void clear() { pulses_.clear(); }

  private:
    int subscription_;
    std::vector<HapticPulse> pulses_;
};

}  // namespace q3d
