/*
 * Connects the engine's mix to an SDL audio device. Open starts SDL's audio, opens the device and
 * sets it running; from then on SDL calls Callback on its own thread to pull samples from the
 * mixer, which Submit feeds from the game's side.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& notice) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        notice = std::string("no sound (") + SDL_GetError() + "): the game is silent";
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioBackend::Callback;
    // The mixer is made before the device runs; the callback's user data is set just after.
    auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(0, wanted.freq));
    wanted.userdata = backend.get();
    SDL_AudioSpec got{};
    // The last 0 allows no changes to the wanted format, so SDL converts where the hardware
    // differs, and the mixer's rate and stereo float layout stay right.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device == 0) {
        notice = std::string("no audio device (") + SDL_GetError() + "): the game is silent";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->device_ = device;
    // SDL opens a device paused; this starts the callbacks.
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::SdlAudioBackend(std::uint32_t device, int rate) : device_(device), mixer_(rate) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Closed before mixer_ is destroyed, because the callback uses it.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Submit(const AudioMixState& mix) {
    mixer_.Submit(mix);
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // A stereo float frame takes 8 bytes, so 8192 bytes are 1024 frames.
    backend->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

} // namespace engine
