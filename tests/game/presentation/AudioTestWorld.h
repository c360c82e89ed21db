/*
 * Builds the small scene in which the audio tests play their sounds. The services object and each
 * effect are put together while inactive and activated only once their components are set, so that
 * nothing wakes half configured. Tests then act through manager and music, advance time with the
 * base class's steps, and read the outcome from the audio sources through VolumeOf and TimeOf.
 */
#pragma once
// The persistent services object with the game's controller and the audio manager (its music channel
// on a child), and effects made to order.
#include "tests/support/TestWorld.h"

#include "engine/ProjectSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/GameManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundEmitter.h"

#include <string>
#include <vector>

namespace gloamwick::testing {

class AudioTestWorld : public TestWorld {
  protected:
    AudioTestWorld() {
        engine::ProjectSettings::SetBuildScenes({}); // no build list: no scene counts as the interstitial
        services = Make("Services");
        services->SetActive(false);
        services->AddComponent<GameManager>();
        manager = services->AddComponent<AudioManager>();
        engine::GameObject* channel = Make("Music", services->transform());
        auto* source = channel->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetLoop(true);
        // The music channel's own volume; tests expect to hear it multiplied by the manager's
        // music volume.
        source->SetVolume(0.8f);
        source->SetClip(Clip("theme", 4.0f));
        music = channel->AddComponent<SoundEmitter>();
        music->Kind = 1;
        services->SetActive(true);
    }

    ~AudioTestWorld() override { engine::ProjectSettings::SetBuildScenes(savedBuild); }

    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
        // One channel at 1000 samples a second, so a clip of 0.5 s has 500 samples and lengths are
        // exact to a millisecond.
        return engine::AudioClip::Create(name, static_cast<int>(seconds * 1000.0f), 1, 1000);
    }

    // Tests fill this with designated initialisers, which must follow the order of declaration: a
    // field moved here breaks calls such as {.length = 2.0f, .baseVolume = 0.5f}.
    struct EffectSetup {
        float length = 1.0f;
        float baseVolume = 1.0f;
        bool loop = false;
        bool playOnAwake = false;
        bool fadeIn = false;
        float fadeInTime = 0.0f;
        bool fadeOut = false;
        float fadeOutTime = 0.0f;
        float floorVolume = 0.0f;
    };

    SoundEmitter* Effect(const std::string& name, const EffectSetup& setup) {
        engine::GameObject* go = Make(name);
        go->SetActive(false);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->SetClip(Clip(name, setup.length));
        source->SetVolume(setup.baseVolume);
        source->SetLoop(setup.loop);
        source->SetPlayOnAwake(setup.playOnAwake);
        auto* emitter = go->AddComponent<SoundEmitter>();
        emitter->FadeIn = setup.fadeIn;
        emitter->FadeInTime = setup.fadeInTime;
        emitter->FadeOut = setup.fadeOut;
        emitter->FadeOutTime = setup.fadeOutTime;
        emitter->FloorVolume = setup.floorVolume;
        // An effect with playOnAwake may start within this call, so whatever should hold it back,
        // such as a running dialogue, must be in place before Effect() is called.
        go->SetActive(true);
        return emitter;
    }
    SoundEmitter* Effect(const std::string& name) { return Effect(name, EffectSetup{}); }

    static float VolumeOf(const SoundEmitter* emitter) { return emitter->Source()->volume(); }
    static float TimeOf(const SoundEmitter* emitter) { return emitter->Source()->time(); }

    // Member initialisers run before the constructor's body, so this copies the build list before
    // the body empties it; the destructor puts it back.
    std::vector<engine::ProjectSettings::BuildScene> savedBuild = engine::ProjectSettings::buildScenes();
    engine::GameObject* services = nullptr;
    AudioManager* manager = nullptr;
    SoundEmitter* music = nullptr;
};

} // namespace gloamwick::testing
