#pragma once
#include "engine/Ref.h"
#include "engine/UnityEvent.h"
#include "game/gameplay/interaction/Interactable.h"

namespace gloamwick {

class GameEntity;

// An interactable whose use takes time: a first phase with a countdown on its prompt, an active
// phase that makes a noise at every tick and counts the tick target's first timer down, and an end.
// It is closed from the use until the end, and opens again only when reusable. The hub hears the
// interaction's start and its end (also when the object goes away midway).
class GraphInteractable : public Interactable {
  public:
    // The first phase, during which the prompt counts down.
    float UseDuration = 0.0f;
    // The noise at the active phase's start and at every tick; its first timer holds the active
    // phase's length and counts down through it.
    float TickNoiseRadius = 0.0f;
    engine::Ref<GameEntity> TickNoiseTarget;
    engine::UnityEvent OnActivated;
    // The objects of the sound emitters playing through the active phase and played at the end.
    engine::Ref<engine::GameObject> ActiveSound;
    // Above 0: the scene refuses a smaller one.
    float TickInterval = 0.6f;
    engine::UnityEvent OnTick;
    float EndDelay = 0.0f;
    engine::UnityEvent OnFinished;
    engine::Ref<engine::GameObject> EndSound;
    bool ShowCountdown = true;
    float ActiveTime = 0.0f;

    GraphInteractable() { PromptType = 1; }

    void Start() override;
    // Starts the use routine; the use effects follow on the scheduler's next pass.
    void Use() override;
    // Run when the active phase starts.
    virtual void Collect() {}
    void SetCountdownValue(float seconds);

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
