#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/sdl/SoftwareMixer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// The desktop's sound: the engine's mix played on the default audio device through SDL audio and
// the SoftwareMixer.
class SdlAudioBackend final : public AudioBackend {
  public:
    // Opens the default device, or returns nullptr with the one-line reason in `notice` when there
    // is none (the game is then silent).
    static std::unique_ptr<SdlAudioBackend> Open(std::string& notice);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Submit(const AudioMixState& mix) override;
    const SoftwareMixer& mixer() const { return mixer_; }

  private:
    SdlAudioBackend(std::uint32_t device, int rate);
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_;
    SoftwareMixer mixer_;
};

} // namespace engine
