#include "game/presentation/SoundEmitter.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/core/Scheduler.h"
#include "game/input/DialogueStatus.h"
#include "game/presentation/AudioManager.h"

#include <algorithm>

namespace gloamwick {

GLOAMWICK_CLASS(SoundEmitter, engine::MonoBehaviour) {}

namespace {

// The audio service; none in a world without the game's controller (a bare test scene).
AudioManager* Manager() {
    return GameManager::Instance() != nullptr ? GameManager::AudioManager() : nullptr;
}

// Found as the controls find it (DialogueStatus): a scene without an active dialogue watcher has no
// conversation running.
bool IsDialogueRunning() {
    return DialogueStatus::DialogueRunning();
}

} // namespace

void SoundEmitter::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Kind", Kind);
    visitor.Field("FadeIn", FadeIn);
    visitor.Field("FadeInTime", FadeInTime);
    visitor.Field("FadeOut", FadeOut);
    visitor.Field("FadeOutTime", FadeOutTime);
    visitor.Field("StopAfterFadeOut", StopAfterFadeOut);
    visitor.Field("FloorVolume", FloorVolume);
}

void SoundEmitter::Awake() {
    source_ = GetComponent<engine::AudioSource>();
    if (source_.get() == nullptr) {
        // A music emitter may stand without a source: it only names the music channel, which plays.
        NoSource = true;
        if (Kind == 0) SetEnabled(false);
        return;
    }
    BaseVolume = source_->volume();
    PlayOnAwake = source_->playOnAwake();
    if (!PlayOnAwake) return;

    // The engine has started the source on its own; the manager decides instead.
    source_->Stop();
    if (SceneIndex::IsInterstitial()) {
        GameEvents::add_MessageClosed({this, &SoundEmitter::OnMessageClosed});
    } else if (IsDialogueRunning()) {
        GameEvents::add_DialogueFinished({this, &SoundEmitter::OnDialogueFinished});
    } else {
        PlayThroughManager();
    }
}

void SoundEmitter::OnMessageClosed() {
    GameEvents::remove_MessageClosed({this, &SoundEmitter::OnMessageClosed});
    if (IsDialogueRunning()) {
        GameEvents::add_DialogueFinished({this, &SoundEmitter::OnDialogueFinished});
        return;
    }
    // The message it waited for is gone and no dialogue holds it back: the sound plays.
    PlayThroughManager();
}

void SoundEmitter::OnDialogueFinished() {
    GameEvents::remove_DialogueFinished({this, &SoundEmitter::OnDialogueFinished});
    PlayThroughManager();
}

void SoundEmitter::OnDestroy() {
    RemoveHandlers();
}

void SoundEmitter::RemoveHandlers() {
    GameEvents::remove_MessageClosed({this, &SoundEmitter::OnMessageClosed});
    GameEvents::remove_DialogueFinished({this, &SoundEmitter::OnDialogueFinished});
}

void SoundEmitter::PlayThroughManager() {
    if (AudioManager* manager = Manager()) manager->Play(this, false, 0.0f);
}

void SoundEmitter::Play(float delay, float volumeFactor) {
    VolumeFactor = volumeFactor;
    if (!HasSource() || source_->clip() == nullptr) {
        if (AudioManager* manager = Manager()) manager->RemoveEmitter(this);
        return;
    }
    // A fade-out still running belongs to the sound played before: it must not lower and stop this one.
    ++fadeOuts_;
    if (FadeIn) {
        source_->SetVolume(FloorVolume * volumeFactor);
        ++fadeIns_;
        Scheduler::AddJob(std::make_unique<FadeInJob>(*this));
    } else {
        source_->SetVolume(BaseVolume * volumeFactor);
    }
    source_->PlayDelayed(delay);
}

void SoundEmitter::Stop(bool immediate) {
    if (!HasSource()) return;
    // Whatever way it stops, the sound no longer rises (a rise would hold a fade-out off forever).
    ++fadeIns_;
    if (FadeOut && !immediate) {
        ++fadeOuts_;
        Scheduler::AddJob(std::make_unique<FadeOutJob>(*this));
        return;
    }
    source_->Stop();
}

void SoundEmitter::Pause() {
    if (HasSource()) source_->Pause();
}

void SoundEmitter::UnPause() {
    if (HasSource()) source_->UnPause();
}

void SoundEmitter::SetMute(bool mute) {
    if (HasSource()) source_->SetMute(mute);
}

bool SoundEmitter::IsMuted() const {
    return HasSource() && source_->mute();
}

bool SoundEmitter::IsPlaying() const {
    return HasSource() && source_->isPlaying();
}

void SoundEmitter::SetVolume(float factor) {
    VolumeFactor = factor;
    if (HasSource()) source_->SetVolume(BaseVolume * factor);
}

void SoundEmitter::SetClip(std::shared_ptr<engine::AudioClip> clip) {
    if (HasSource()) source_->SetClip(std::move(clip));
}

std::shared_ptr<engine::AudioClip> SoundEmitter::Clip() const {
    return HasSource() ? source_->clip() : nullptr;
}

SoundEmitter::FadeInJob::FadeInJob(SoundEmitter& emitter) : Emitter(&emitter), fade_(emitter.fadeIns_) {}

bool SoundEmitter::FadeInJob::MoveNext() {
    SoundEmitter* emitter = Emitter.get();
    if (Disposed || emitter == nullptr || emitter->fadeIns_ != fade_ || !emitter->HasSource()) {
        Disposed = true;
        return false;
    }
    engine::AudioSource& source = *emitter->source_;
    const float target = std::clamp(emitter->BaseVolume * emitter->VolumeFactor, 0.0f, 1.0f);
    if (source.volume() < target && emitter->FadeInTime > 0.0f) {
        source.SetVolume(source.volume() + engine::Time::deltaTime() * target / emitter->FadeInTime);
        if (source.volume() < target) {
            current_ = 0.0f; // next frame
            return true;
        }
    }
    source.SetVolume(target);
    return false;
}

SoundEmitter::FadeOutJob::FadeOutJob(SoundEmitter& emitter) : Emitter(&emitter), fade_(emitter.fadeOuts_) {}

bool SoundEmitter::FadeOutJob::MoveNext() {
    SoundEmitter* emitter = Emitter.get();
    if (Disposed || emitter == nullptr || emitter->fadeOuts_ != fade_ || !emitter->HasSource()) {
        Disposed = true;
        return false;
    }
    engine::AudioSource& source = *emitter->source_;
    if (!started_) {
        started_ = true;
        startLevel_ = source.volume();
    }
    // In the source's own range, or a floor below silence would never be reached.
    const float target = std::clamp(emitter->FloorVolume * emitter->VolumeFactor, 0.0f, 1.0f);
    if (source.volume() > target && emitter->FadeOutTime > 0.0f) {
        source.SetVolume(source.volume() - engine::Time::deltaTime() * startLevel_ / emitter->FadeOutTime);
        if (source.volume() > target) {
            current_ = 0.0f;
            return true;
        }
    }
    source.SetVolume(target);
    if (emitter->StopAfterFadeOut) {
        source.Stop();
        if (AudioManager* manager = Manager()) manager->RemoveEmitter(emitter);
    }
    return false;
}

} // namespace gloamwick
