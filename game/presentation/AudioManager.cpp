/*
 * Decides which sounds play and passes volume, pause and mute on to their emitters. Play is the
 * way in for single sounds: effects are tracked in Pool, while anything musical goes to the one
 * MusicChannel. The bulk methods walk the pool, so they reach only effects started here and still
 * pooled. Game events drive the rest: a loaded scene picks its music, a pause or dialogue pauses
 * the effects, and their end resumes them. The stored volumes are handed over at each start, so
 * they also hold for emitters that join later.
 */
#include "game/presentation/AudioManager.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneLoader.h"

#include <algorithm>

namespace gloamwick {

GLOAMWICK_CLASS(AudioManager, engine::MonoBehaviour, IVolumeControl) {}

// Only the settings are visited. The pool, the volumes and the music channel are run-time state,
// the channel being found in Awake.
void AudioManager::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("MaxPooledEmitters", MaxPooledEmitters);
    visitor.Field("MusicStartDelay", MusicStartDelay);
    visitor.Field("MusicByScene", MusicByScene);
}

void AudioManager::Awake() {
    // Without an emitter here the channel stays null, and the music methods then have nothing to
    // act on and return.
    MusicChannel = GetComponentInChildren<SoundEmitter>();
}

void AudioManager::OnEnable() {
    GameEvents::add_SceneLoaded({this, &AudioManager::OnSceneMusic});
    GameEvents::add_DialogueStarted({this, &AudioManager::OnPause});
    GameEvents::add_PauseRequested({this, &AudioManager::OnPause});
    GameEvents::add_DialogueFinished({this, &AudioManager::OnDialogueFinished});
    GameEvents::add_ResetRequested({this, &AudioManager::OnResetRequested});
}

// Mirrors OnEnable pair by pair. A handler added there must be removed here, or the hub would go
// on calling a disabled manager and a second enable would add it again.
void AudioManager::OnDisable() {
    GameEvents::remove_SceneLoaded({this, &AudioManager::OnSceneMusic});
    GameEvents::remove_DialogueStarted({this, &AudioManager::OnPause});
    GameEvents::remove_PauseRequested({this, &AudioManager::OnPause});
    GameEvents::remove_DialogueFinished({this, &AudioManager::OnDialogueFinished});
    GameEvents::remove_ResetRequested({this, &AudioManager::OnResetRequested});
}

bool AudioManager::InPool(const SoundEmitter* emitter) const {
    return emitter != nullptr &&
           std::any_of(Pool.begin(), Pool.end(),
                       [emitter](const engine::Ref<SoundEmitter>& e) { return e.get() == emitter; });
}

bool AudioManager::IsMusicChannel(const SoundEmitter* emitter) const {
    return emitter != nullptr && MusicChannel.get() == emitter;
}

// The play rule. Music: whatever music emitter is passed, the music channel plays. Effects: one
// already pooled plays again (from the start only with restart); a new one joins the pool while it
// has room, else takes the place of the first pooled emitter that is not playing (a paused one is
// playing, and keeps its place); when all of them play, the new sound is dropped.
void AudioManager::Play(SoundEmitter* emitter, bool restart, float delay) {
    // Disabling blocks new starts only; sounds already playing go on, and the stop, pause and
    // volume methods still work.
    if (emitter == nullptr || disabled_) return;
    // Destroyed emitters go first, since they would otherwise still count against
    // MaxPooledEmitters.
    RemoveDestroyed();
    // Kind 0 is an effect; any other value is treated as music.
    if (emitter->Kind != 0) {
        SoundEmitter* music = MusicChannel.get();
        if (music == nullptr) return;
        if (music->IsPlaying()) {
            if (!restart) return;
            music->Stop(false);
        }
        music->Play(delay, musicVolume_);
        return;
    }
    if (InPool(emitter)) {
        if (emitter->IsPlaying()) {
            if (!restart) return;
            emitter->Stop(false);
        }
        emitter->Play(delay, sfxVolume_);
        return;
    }
    // With the limit at 30, a new emitter still joins when 29 are pooled; at 30 the search for an
    // idle one below decides.
    if (static_cast<int>(Pool.size()) < MaxPooledEmitters) {
        Pool.emplace_back(emitter);
        emitter->Play(delay, sfxVolume_);
        return;
    }
    RemoveDestroyed();
    // The search runs from the front, so the idle emitter that has held its place longest gives
    // way. The newcomer takes that same slot and the pool does not grow.
    const auto idle = std::find_if(Pool.begin(), Pool.end(), [](const engine::Ref<SoundEmitter>& e) {
        return e.get() != nullptr && !e->IsPlaying();
    });
    if (idle == Pool.end()) return; // every pooled sound still plays: this one is not heard
    *idle = emitter;
    emitter->Play(delay, sfxVolume_);
}

void AudioManager::PlayRandom(SoundEmitter* emitter,
                              const std::vector<std::shared_ptr<engine::AudioClip>>& clips, bool restart,
                              float pitch, float delay) {
    // The empty check has to come before the pick, which would otherwise index into an empty list.
    if (emitter == nullptr || clips.empty() || disabled_) return;
    // The upper bound is exclusive: three clips give index 0, 1 or 2.
    emitter->SetClip(
        clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
    if (engine::AudioSource* source = emitter->Source()) source->SetPitch(pitch);
    Play(emitter, restart, delay);
}

void AudioManager::Stop(SoundEmitter* emitter) {
    if (emitter == nullptr) return;
    // A stopped effect gives up its place at once, even if it is still fading, so later bulk calls
    // no longer reach it. The music channel is stopped but stays assigned.
    if (InPool(emitter)) {
        emitter->Stop(false);
        RemoveEmitter(emitter);
    } else if (IsMusicChannel(emitter)) {
        emitter->Stop(false);
    }
}

void AudioManager::PlayEmitterOf(engine::GameObject* emitterObject, bool restart, float delay) {
    if (emitterObject == nullptr) return;
    // An object without an emitter gives null, which Play ignores.
    Play(emitterObject->GetComponent<SoundEmitter>(), restart, delay);
}

void AudioManager::StopEmitterOf(engine::GameObject* emitterObject) {
    if (emitterObject == nullptr) return;
    if (SoundEmitter* emitter = emitterObject->GetComponent<SoundEmitter>()) Stop(emitter);
}

// Clearing the pool afterwards frees every place and also drops the entries of destroyed emitters,
// which the loop skips.
void AudioManager::StopAllSfx() {
    for (auto it = Pool.rbegin(); it != Pool.rend(); ++it)
        if (SoundEmitter* e = it->get()) e->Stop(true);
    Pool.clear();
}

void AudioManager::StopAll() {
    for (auto& e : Pool)
        if (e) e->Stop(true);
    Pool.clear();
    if (MusicChannel) MusicChannel->Stop(true);
}

void AudioManager::Pause(SoundEmitter* emitter) {
    // Both tests reject null, so the emitter is known to be live when it is used.
    if (InPool(emitter) || IsMusicChannel(emitter)) emitter->Pause();
}

void AudioManager::Resume(SoundEmitter* emitter) {
    if (!InPool(emitter) && !IsMusicChannel(emitter)) return;
    // Resuming also lifts a mute, so a sound muted while it was paused is heard again.
    emitter->SetMute(false);
    emitter->UnPause();
}

void AudioManager::PauseAllSfx() {
    for (auto& e : Pool)
        if (e) e->Pause();
}

void AudioManager::ResumeAllSfx() {
    for (auto& e : Pool) {
        // Destroyed emitters and those without an audio source are passed over.
        if (!e || e->Source() == nullptr) continue;
        e->SetMute(false);
        e->UnPause();
    }
}

void AudioManager::PauseMusic() {
    if (MusicChannel) MusicChannel->Pause();
}

void AudioManager::ResumeMusic() {
    if (!MusicChannel) return;
    MusicChannel->SetMute(false);
    MusicChannel->UnPause();
}

void AudioManager::PauseAll() {
    PauseAllSfx();
    PauseMusic();
}

void AudioManager::ResumeAll() {
    ResumeMusic();
    ResumeAllSfx();
}

void AudioManager::MuteMusic() {
    if (MusicChannel) MusicChannel->SetMute(true);
}

void AudioManager::UnmuteMusic() {
    if (MusicChannel) MusicChannel->SetMute(false);
}

void AudioManager::MuteAllSfx() {
    for (auto& e : Pool)
        if (e) e->SetMute(true);
}

void AudioManager::UnmuteAllSfx() {
    for (auto& e : Pool)
        if (e) e->SetMute(false);
}

void AudioManager::SetSfxVolume(float volume) {
    // The clamped value is stored as well as applied, because Play hands it to each effect it
    // starts: 1.4 is kept as 1, -0.2 as 0.
    sfxVolume_ = engine::Mathf::Clamp01(volume);
    for (auto& e : Pool)
        if (e) e->SetVolume(sfxVolume_);
}

void AudioManager::SetMusicVolume(float volume) {
    musicVolume_ = engine::Mathf::Clamp01(volume);
    if (MusicChannel) MusicChannel->SetVolume(musicVolume_);
}

void AudioManager::FadeOutMusic(float seconds) {
    if (!MusicChannel) return;
    // The fade is set before the stop that is to use it, and it stays set on the channel
    // afterwards.
    MusicChannel->FadeOutTime = seconds;
    MusicChannel->FadeOut = true;
    MusicChannel->Stop(false);
}

void AudioManager::ClearMusicFade() {
    if (!MusicChannel) return;
    MusicChannel->FadeOutTime = 0.0f;
    MusicChannel->FadeOut = false;
}

void AudioManager::PlayMusicForScene(int buildIndex) {
    // Stopping comes before the checks, so each early return below leaves the music stopped rather
    // than the last scene's track running.
    StopMusic();
    if (SceneIndex::IsInterstitial()) {
        SceneLoader* loader = GameManager::SceneLoader();
        if (loader != nullptr && loader->PendingLevel == SceneIndex::AfterLastStoryLevel)
            return; // on to the ending: silence
    }
    if (!MusicChannel) return;
    // An index outside the list gives a null clip instead of a read past the end: with 10 entries,
    // 9 is listed and 10 is not.
    const bool listed = buildIndex >= 0 && buildIndex < static_cast<int>(MusicByScene.size());
    MusicChannel->SetClip(listed ? MusicByScene[static_cast<std::size_t>(buildIndex)] : nullptr);
    PlayMusic();
}

void AudioManager::StopMusic() {
    if (MusicChannel) MusicChannel->Stop(false);
}

void AudioManager::PlayMusic() {
    if (MusicChannel) MusicChannel->Play(MusicStartDelay, musicVolume_);
}

void AudioManager::RemoveEmitter(SoundEmitter* emitter) {
    if (emitter == nullptr) return;
    std::erase_if(Pool, [emitter](const engine::Ref<SoundEmitter>& e) { return e.get() == emitter; });
}

void AudioManager::RemoveDestroyed() {
    // A Ref to a destroyed emitter gives null, which is how the dead entries are told apart.
    std::erase_if(Pool, [](const engine::Ref<SoundEmitter>& e) { return e.get() == nullptr; });
}

void AudioManager::ResetSfx() {
    // Lifts the block on Play as well as emptying the pool, so effects can start afresh.
    disabled_ = false;
    RemoveDestroyed();
    StopAllSfx();
}

void AudioManager::OnSceneMusic() {
    RemoveDestroyed();
    const int index = SceneIndex::Current();
    // Scene 0 and scenes above 33 return here without touching the channel, so whatever music is
    // playing goes on.
    if (index <= 0 || index > kLastMusicScene) return;
    SceneLoader* loader = GameManager::SceneLoader();
    // A reloaded scene keeps its music running instead of starting it over.
    if (loader != nullptr && loader->IsReload()) return;
    if (SceneIndex::IsAfterLastLevel()) return;
    // Leaving the interstitial cuts its music at once rather than fading it.
    if (loader != nullptr && loader->PreviousScene == SceneIndex::InterstitialIndex() &&
        !SceneIndex::IsInterstitial())
        ClearMusicFade();
    // Any fade has to be cleared by now, because this call begins with StopMusic, which would
    // still use it.
    PlayMusicForScene(index);
}

void AudioManager::OnPause() {
    PauseAllSfx();
}

void AudioManager::OnDialogueFinished() {
    // A finished dialogue counts as a reset without a restart, so the effects it paused resume,
    // except in the ending.
    OnResetRequested(false);
}

void AudioManager::OnResetRequested(bool restart) {
    // On a restart and in the ending the paused effects are left paused.
    if (restart || SceneIndex::IsEnding()) return;
    ResumeAllSfx();
}

} // namespace gloamwick
