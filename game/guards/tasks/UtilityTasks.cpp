// Small actions of the graphs: sounds, animation states, a message with scene changes behind it,
// and two that only succeed.
#include "engine/Object.h"
#include "engine/Serialization.h"
#include "engine/math/Random.h"
#include "game/core/GameEvents.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/motion/GameDirection.h"
#include "game/gameplay/motion/GridPathMover.h"
#include "game/gameplay/player/PlayerMotor.h"
#include "game/guards/tasks/TaskTypes.h"
#include "game/localisation/Localization.h"

namespace gloamwick {

// Starts a sound and succeeds at once, without waiting for it to finish. A missing emitter is no
// failure either: the graph goes on in silence.
class PlayAudioTask : public behaviour::ActionTask {
  public:
    behaviour::BBParameter<engine::Ref<engine::AudioSource>> Emitter;
    behaviour::BBParameter<AudioClipArray> Clips;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Emitter", Emitter);
        v.Field("Clips", Clips);
    }

  protected:
    void OnExecute() override {
        engine::AudioSource* emitter = Emitter.value().get();
        if (emitter != nullptr) {
            const AudioClipArray& clips = Clips.value();
            // A clip array bound or given plays one of its clips (an empty one plays nothing);
            // without one the emitter plays its own clip.
            if (Clips.isBound() || !clips.empty()) {
                // PlaySound sets the chosen clip on the emitter, so it becomes the clip that a
                // later task without an array plays.
                if (!clips.empty()) PlaySound(*emitter, RandomClip(clips));
            } else {
                PlaySound(*emitter, nullptr);
            }
        }
        EndAction(true);
    }
};

// Picks a clip without playing it: Clips is the input and Clip receives the result, drawn anew on
// each execution. An empty array stores a null clip.
class SetSoundTask : public behaviour::ActionTask {
  public:
    behaviour::BBParameter<AudioClipPtr> Clip;
    behaviour::BBParameter<AudioClipArray> Clips;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Clip", Clip);
        v.Field("Clips", Clips);
    }

  protected:
    void OnExecute() override {
        Clip = RandomClip(Clips.value());
        EndAction(true);
    }
};

class SetStateTask : public behaviour::ActionTaskOf<GridPathMover> {
  public:
    behaviour::BBParameter<CharacterAnimation> State{CharacterAnimation::Normal};
    void VisitFields(engine::FieldVisitor& v) override { v.Field("State", State); }

  protected:
    void OnExecute() override {
        // Thrown before EndAction, so a guard without an animator never reports success.
        if (!agent()->Animator) throw engine::NullReferenceException("Set State: the guard has no animator");
        agent()->Animator->SetState(State.value());
        EndAction(true);
    }
};

class OperationObstacleTask : public behaviour::ActionTaskOf<GridPathMover> {
  public:
    behaviour::BBParameter<bool> Add;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("Add", Add); }

  protected:
    void OnExecute() override { EndAction(true); }
};

class RandomDirectionsTask : public behaviour::ActionTaskOf<GridPathMover> {
  protected:
    void OnExecute() override { EndAction(true); }
};

// Shows a message over the level and changes the scene while the message covers it; done when the
// message has closed. The message panel answers through the hub.
class WaitForFadeTask : public behaviour::ActionTask {
  public:
    DialogueTextKey TextId{};
    // Hidden before ShowObjects are shown, so an object in both lists ends up active. Empty
    // references are skipped.
    std::vector<engine::Ref<engine::GameObject>> HideObjects;
    std::vector<engine::Ref<engine::GameObject>> ShowObjects;
    engine::Vector3 PlayerPosition;
    // When false, Facing is ignored and the player keeps the direction the animator holds.
    bool UseFacing = false;
    FacingDirection Facing = FacingDirection::None;
    float TimeScale = 1.0f;
    bool Immediate = false;

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("TextId", TextId);
        v.Field("HideObjects", HideObjects);
        v.Field("ShowObjects", ShowObjects);
        v.Field("PlayerPosition", PlayerPosition);
        v.Field("UseFacing", UseFacing);
        v.Field("Facing", Facing);
        v.Field("TimeScale", TimeScale);
        v.Field("Immediate", Immediate);
    }

    // Makes the scene changes: objects first, then the player's place and facing. It runs from the
    // MessageFadedIn event, or directly from OnExecute when Immediate is set.
    void ApplyChanges() {
        // Unsubscribing first makes this run once per execution, even if another message fades in
        // later. Clearing fadeIn_ keeps OnStop from removing the handler a second time.
        GameEvents::remove_MessageFadedIn({this, &WaitForFadeTask::ApplyChanges});
        fadeIn_ = false;
        for (const auto& o : HideObjects)
            if (o) o->SetActive(false);
        for (const auto& o : ShowObjects)
            if (o) o->SetActive(true);
        PlayerMotor* motor = engine::Object::FindObjectOfType<PlayerMotor>();
        // The objects have already been switched when this throws; only the placing of the player
        // is left undone.
        if (motor == nullptr) throw engine::NullReferenceException("WaitForFade: no player in the scene");
        // Without UseFacing the facing comes from the animator's direction vector, or from a zero
        // vector when the player has no animator.
        const FacingDirection facing =
            UseFacing ? Facing
                      : GameDirection::FromVector(motor->Animator ? motor->Animator->Direction
                                                                  : engine::Vector2::zero());
        motor->PlaceAt(facing, PlayerPosition);
    }
    void OnPanelClosed() {
        // The subscription and its flag are cleared before EndAction, so an OnStop that follows
        // from ending the task finds nothing left to remove.
        GameEvents::remove_MessageClosed({this, &WaitForFadeTask::OnPanelClosed});
        closed_ = false;
        EndAction(true);
    }

  protected:
    void OnExecute() override {
        // Both subscriptions are made before the message is requested at the end, so a panel that
        // answers within that call is still heard.
        GameEvents::add_MessageClosed({this, &WaitForFadeTask::OnPanelClosed});
        closed_ = true;
        const std::string text = Localization::GetDialogueText(TextId);
        if (Immediate) {
            // The changes are made before the message is even requested, so they do not wait for
            // it to cover the level. The task still ends only when the message closes.
            ApplyChanges();
        } else {
            GameEvents::add_MessageFadedIn({this, &WaitForFadeTask::ApplyChanges});
            fadeIn_ = true;
        }
        GameEvents::RaiseMessageRequested(std::vector<std::string>{text});
    }
    // Matters when the graph leaves the task while the message is up: a handler left in the hub
    // would call into a task that is no longer running. The message itself is not withdrawn.
    void OnStop() override {
        if (fadeIn_) GameEvents::remove_MessageFadedIn({this, &WaitForFadeTask::ApplyChanges});
        if (closed_) GameEvents::remove_MessageClosed({this, &WaitForFadeTask::OnPanelClosed});
        fadeIn_ = closed_ = false;
    }

  private:
    // True while ApplyChanges is subscribed to MessageFadedIn.
    bool fadeIn_ = false;
    // True while OnPanelClosed is subscribed, so it means the close is still awaited, not that it
    // has happened.
    bool closed_ = false;
};

GLOAMWICK_TASK(PlayAudioTask, behaviour::ActionTask) {}
GLOAMWICK_TASK(SetSoundTask, behaviour::ActionTask) {}
GLOAMWICK_TASK(SetStateTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_TASK(OperationObstacleTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_TASK(RandomDirectionsTask, behaviour::ActionTaskOf<GridPathMover>) {}
GLOAMWICK_TASK(WaitForFadeTask, behaviour::ActionTask) {}

} // namespace gloamwick
