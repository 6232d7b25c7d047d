#pragma once
// NullAudio: the headless backend. Nothing is heard; voices keep time at
// their pitch, loop and end as they would on a device, so game code that
// waits for a sound or reads its time behaves the same in tests.

#include "platform/audio/audio_system.h"

namespace engine {

class NullAudio : public AudioSystem {
  public:
    explicit NullAudio(Engine& engine) : AudioSystem(engine) {}
    bool Silent() const override { return true; }

  protected:
    bool StartVoice(int, const Voice&) override { return true; }
    void StopVoice(int) override {}
    void ApplyVoice(int, const Voice&) override {}
    void SeekVoice(int, double) override {}
};

}  // namespace engine
