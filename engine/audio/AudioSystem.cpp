/*
 * Runs the game's sound from hooks on the engine's frame phases: one moves sources and mixers on
 * by unscaled time, the render one builds a mix of the sounding sources and submits it to the back
 * end. The state they share is a single static, made on first use, and registering a source or
 * mixer or setting a back end installs the hooks. Sources are held as raw pointers, so each must
 * be unregistered before it dies; mixers are held weakly.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Set once the state below is gone at exit, so that sources the world destroys later leave quietly.
bool stateGone = false;

struct AudioState {
    ~AudioState() { stateGone = true; }
    std::vector<AudioSource*> sources; // creation order
    std::vector<std::weak_ptr<AudioMixer>> mixers;
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    AudioMixState mix;
    bool hooked = false;
};

AudioState& S() {
    static AudioState state;
    return state;
}

// Drops the entries of dead mixers first; the lock then keeps each mixer alive during its call.
// `call` must not register a mixer, as growing the vector would break the loop.
void ForEachMixer(auto&& call) {
    auto& mixers = S().mixers;
    std::erase_if(mixers, [](const std::weak_ptr<AudioMixer>& m) { return m.expired(); });
    for (auto& weak : mixers)
        if (auto mixer = weak.lock()) call(*mixer);
}

void BuildMix(AudioMixState& mix) {
    mix.voices.clear();
    for (AudioSource* source : S().sources) {
        // A paused source passes this test and stays in the mix with its flag set; a delayed one
        // is left out.
        if (!source->isAudible()) continue;
        AudioMixState::Voice voice;
        voice.source = source->GetInstanceID();
        voice.playCount = source->playCount();
        voice.clip = source->clip();
        voice.time = source->time();
        voice.pitch = source->pitch();
        // Muting only zeroes the volume, so the voice stays listed and keeps its place.
        voice.volume = source->mute() ? 0.0f : source->volume();
        if (const auto& group = source->outputAudioMixerGroup())
            voice.volume *= group->audioMixer()->GainOf(*group);
        voice.loop = source->loop();
        voice.paused = source->isPaused();
        mix.voices.push_back(std::move(voice));
    }
}

void EnsureHooks() {
    AudioState& s = S();
    if (s.hooked) return;
    // A second set of hooks would advance everything twice per frame.
    s.hooked = true;
    // Before the scene loads of the frame: a source a new scene starts begins with the next frame.
    Engine::AddHook(
        FramePhase::SceneActivation,
        [] {
            const float delta = Time::unscaledDeltaTime();
            for (AudioSource* source : S().sources)
                source->Advance(delta);
            ForEachMixer([delta](AudioMixer& mixer) { mixer.Advance(delta); });
        },
        -1000);
    Engine::AddHook(FramePhase::Render, [] {
        AudioState& state = S();
        BuildMix(state.mix);
        state.backend->Submit(state.mix);
    });
    // Like leaving play mode: the mixers go back to how they were authored.
    Engine::AddHook(FramePhase::Reset, [] { ForEachMixer([](AudioMixer& mixer) { mixer.ResetState(); }); });
}

} // namespace

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    EnsureHooks();
    // The pointer is never left null, since the render hook and backend() dereference it
    // unchecked.
    S().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

AudioBackend& AudioSystem::backend() {
    return *S().backend;
}

AudioMixState AudioSystem::CurrentMix() {
    AudioMixState mix;
    BuildMix(mix);
    return mix;
}

void AudioSystem::RegisterSource(AudioSource* source) {
    EnsureHooks();
    S().sources.push_back(source);
}

void AudioSystem::UnregisterSource(AudioSource* source) {
    if (!stateGone) std::erase(S().sources, source);
}

void AudioSystem::RegisterMixer(const std::shared_ptr<AudioMixer>& mixer) {
    EnsureHooks();
    S().mixers.push_back(mixer);
}

} // namespace engine
