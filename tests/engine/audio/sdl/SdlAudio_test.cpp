// The desktop's sound: the engine's mix made audible by our mixer, and through SDL's disk driver
// (a file in place of a sound card).
#include "tests/support/TestWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/audio/sdl/SoftwareMixer.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include <unistd.h>

using namespace engine;

namespace {

constexpr const char* kMixer = R"({
  "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}],
  "snapshots": [{"name": "Normal"}, {"name": "Quiet", "volumes": {"Music": -20}}]
})";

// One second of a 440 Hz tone at half scale, mono at 22050 Hz.
std::shared_ptr<AudioClip> Tone() {
    std::vector<float> samples(22050);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) / 22050.0f);
    return std::make_shared<AudioClip>("tone", 1, 22050, std::move(samples));
}

float Rms(const float* samples, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return count == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

class SdlAudioTest : public gloamwick::testing::TestWorld {
  protected:
    SdlAudioTest() {
        music = Make("music")->AddComponent<AudioSource>();
        music->SetClip(Tone());
        music->SetLoop(true);
        music->SetOutputAudioMixerGroup(mixer->FindMatchingGroups("Music").front());
    }

    // The level of what the mixer makes of the engine's mix now: one buffer to let the volume ramp
    // settle, then the RMS of the next.
    float Level() {
        sound.Submit(AudioSystem::CurrentMix());
        std::vector<float> buffer(2048 * 2);
        sound.Mix(buffer.data(), 2048);
        sound.Mix(buffer.data(), 2048);
        return Rms(buffer.data(), buffer.size());
    }

    std::shared_ptr<AudioMixer> mixer = AudioMixer::Parse(kMixer, "audio/Test.mixer");
    AudioSource* music = nullptr;
    SoftwareMixer sound{48000};
};

TEST_F(SdlAudioTest, PlayingMusicSoundsAndPausedOrMutedMusicIsSilent) {
    EXPECT_EQ(Level(), 0.0f); // not started
    music->Play();
    Step();
    const float playing = Level();
    EXPECT_NEAR(playing, 0.5f / std::numbers::sqrt2_v<float>, 0.02f); // a sine's RMS
    music->Pause();
    Step();
    EXPECT_EQ(Level(), 0.0f);
    music->UnPause();
    Step();
    EXPECT_NEAR(Level(), playing, 0.02f);
    music->SetMute(true);
    Step();
    EXPECT_EQ(Level(), 0.0f);
    music->SetMute(false);
    music->Stop();
    Step();
    EXPECT_EQ(Level(), 0.0f);
    EXPECT_EQ(sound.voiceCount(), 0u);
}

TEST_F(SdlAudioTest, ASnapshotTransitionChangesTheLevel) {
    music->Play();
    Step();
    const float normal = Level();
    mixer->FindSnapshot("Quiet")->TransitionTo(1.0f);
    Step(30); // half way, in decibels: -10 dB
    EXPECT_NEAR(Level() / normal, std::pow(10.0f, -10.0f / 20.0f), 0.03f);
    Step(40);
    EXPECT_NEAR(Level() / normal, 0.1f, 0.01f); // -20 dB
}

TEST_F(SdlAudioTest, AVoiceFollowsTheEnginesPositionWhenItDrifts) {
    music->Play();
    Step();
    sound.Submit(AudioSystem::CurrentMix());
    // Half a second in the mixer's own time while the engine stays at its first frame: more drift
    // than the mixer lets pass.
    std::vector<float> buffer(24000 * 2);
    sound.Mix(buffer.data(), 24000);
    // The engine moves the source to three quarters of a period past 0.25 s: the tone's trough.
    music->SetTime(0.25f + 3.0f / 1760.0f);
    sound.Submit(AudioSystem::CurrentMix());
    sound.Mix(buffer.data(), 1);
    EXPECT_NEAR(buffer[0], -0.5f, 0.05f);
}

TEST_F(SdlAudioTest, TheDiskDriverRecordsTheMusicAndSilenceOncePaused) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gloamwick-sound-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    std::string notice;
    auto backend = SdlAudioBackend::Open(notice);
    ASSERT_NE(backend, nullptr) << notice;
    AudioSystem::SetBackend(std::move(backend));
    music->Play();
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            SDL_Delay(16);
        }
    };
    run(20);
    const auto playedBytes = std::filesystem::file_size(file);
    music->Pause();
    run(20);
    AudioSystem::SetBackend(nullptr); // closes the device: the file is complete
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    const auto* samples = reinterpret_cast<const float*>(bytes.data());
    const std::size_t count = bytes.size() / sizeof(float);
    const std::size_t played = playedBytes / sizeof(float);
    ASSERT_GT(played, 4096u);
    EXPECT_GT(Rms(samples, played), 0.2f);
    // After the pause, and the two buffers that may already have been made: silence.
    const std::size_t quietFrom = played + 2 * 1024 * 2;
    ASSERT_GT(count, quietFrom + 1024);
    EXPECT_EQ(Rms(samples + quietFrom, count - quietFrom), 0.0f);
}

} // namespace
