#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/core/EventHandler.h"
#include "game/core/EventSlot.h"

namespace engine {
class Animator;
}

namespace gloamwick {

// An animation authored to last one second, played so that it lasts a given time: the countdown
// of an interaction prompt. Its clip calls RaiseFinished at its end.
class TimedAnimation : public engine::MonoBehaviour {
  public:
    struct FinishedTag;
    using FinishedHandler = EventHandler<FinishedTag>;

    EventSlot<FinishedHandler> Finished;
    engine::Ref<engine::Animator> Animator;

    static constexpr const char* kStartTrigger = "Start";

    void Awake() override;
    // The animator plays at 1 / seconds (1 for 0 seconds or less), from its start trigger.
    void Play(float seconds);
    void RaiseFinished() { Finished.Raise(); }
};

} // namespace gloamwick
