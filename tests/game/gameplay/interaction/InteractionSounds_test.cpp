// The interaction sounds reach the audio service through the core's sound seam: a use plays the use
// sound (restarted unless its source starts by itself), a carried object's first pick-up plays its
// own sound in its place, a drop its drop sound unless silent, a delivery stops all three; hiding
// and leaving play the spot's two sounds; a scheduled use stops its use sound after the first phase,
// plays the active sound through the active phase and the end sound at the end.
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameManager.h"
#include "game/core/ISfxPlayer.h"
#include "game/gameplay/interaction/GraphInteractable.h"
#include "game/gameplay/interaction/HidingSpot.h"
#include "game/gameplay/motion/GameEntity.h"
#include "game/gameplay/player/CarriableObject.h"
#include "game/gameplay/player/CarriedValue.h"
#include "game/gameplay/player/PlayerController.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gloamwick::testing {
namespace {

// Stands in for the audio service as a component and writes down each play and stop in call order.
// A play that asks for a restart gets " again" after the name; the float argument and
// StopAllEffects leave no trace.
class SoundLog : public engine::MonoBehaviour, public ISfxPlayer {
  public:
    void PlayEmitterOf(engine::GameObject* emitter, bool restart, float) override {
        calls.push_back("play " + emitter->name() + (restart ? " again" : ""));
    }
    void StopEmitterOf(engine::GameObject* emitter) override { calls.push_back("stop " + emitter->name()); }
    void StopAllEffects() override {}
    // Hands over the calls and empties the log, so each expectation sees only what happened since
    // the previous Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

class InteractionSounds : public TestWorld {
  protected:
    // The manager, the palette and the sound log share one persistent object. The drop value of
    // 0.25 differs from the 0.9 the test gives its label, so a drop shows up as a change.
    InteractionSounds() {
        engine::GameObject* persistent = Make("Persistent");
        persistent->AddComponent<GameManager>();
        persistent->AddComponent<ColorPalette>()->DropSetting = 0.25f;
        sounds = persistent->AddComponent<SoundLog>();
        PlayerController::SetActive(true);
    }
    // These player flags are static and outlive the fixture; they are cleared here even when an
    // assertion ends a test halfway, for instance between hiding and leaving.
    ~InteractionSounds() override {
        PlayerController::SetActive(false);
        PlayerController::SetHidden(false);
    }
    // An emitter object; `startsByItself` marks a source that plays on waking.
    engine::GameObject* Emitter(const std::string& name, bool startsByItself = false) {
        engine::GameObject* object = Make(name);
        object->AddComponent<engine::AudioSource>()->SetPlayOnAwake(startsByItself);
        return object;
    }
    SoundLog* sounds = nullptr;
};

TEST_F(InteractionSounds, ACarriedObjectsPickUpsDropsAndDelivery) {
    engine::GameObject* box = Make("Box");
    auto* carriable = box->AddComponent<CarriableObject>();
    carriable->UseSound = Emitter("rustle");
    // This source starts by itself on waking, which is why its play is expected without a restart,
    // unlike the other two.
    carriable->FirstPickUpSound = Emitter("lift", true);
    carriable->DropSound = Emitter("thud");
    auto* value = Make("Label", box->transform())->AddComponent<CarriedValue>();
    value->Value = 0.9f;
    Step(1);

    carriable->PickUp();
    EXPECT_EQ(sounds->Take(), Calls{"play lift"}) << "the first pick-up's own sound, not restarted";
    carriable->Drop(false);
    EXPECT_EQ(sounds->Take(), Calls{"play thud again"});
    EXPECT_FLOAT_EQ(value->Value, 0.25f) << "the palette's drop value";
    carriable->PickUp();
    EXPECT_EQ(sounds->Take(), Calls{"play rustle again"}) << "later pick-ups sound as uses";
    // Set away from 0.25 again, as the first drop left it there and the silent drop could not be
    // seen to restore it.
    value->Value = 0.9f;
    carriable->Drop(true);
    EXPECT_EQ(sounds->Take(), Calls{}) << "a silent drop";
    EXPECT_FLOAT_EQ(value->Value, 0.25f) << "the value is restored all the same";
    // Consuming asks all three emitters to stop, whichever sounded last: drop, first pick-up, then
    // use.
    carriable->Consume();
    EXPECT_EQ(sounds->Take(), (Calls{"stop thud", "stop lift", "stop rustle"}));
}

TEST_F(InteractionSounds, AnObjectWithoutSoundsIsSilentAndAUseWithoutAudioServiceGoesOn) {
    engine::GameObject* lamp = Make("Lamp");
    auto* interactable = lamp->AddComponent<Interactable>();
    Step(1);
    interactable->Use();
    EXPECT_EQ(sounds->Take(), Calls{});

    interactable->UseSound = Emitter("click");
    // Takes the audio service away, leaving the pointer dangling, so the rest of the test counts
    // OnUse calls instead of reading the log.
    engine::Object::DestroyImmediate(sounds);
    int used = 0;
    interactable->OnUse.AddListener([&used] { ++used; });
    interactable->Use();
    EXPECT_EQ(used, 1);
}

TEST_F(InteractionSounds, HidingAndLeavingPlayTheSpotsTwoSounds) {
    engine::GameObject* cupboard = Make("Cupboard");
    // Asleep until the prompt type and both sounds are set, so the spot wakes fully set up.
    cupboard->SetActive(false);
    cupboard->AddComponent<Interactable>()->PromptType = Interactable::kHiding;
    auto* spot = cupboard->AddComponent<HidingSpot>();
    spot->EnterSound = Emitter("creak in");
    spot->LeaveSound = Emitter("creak out");
    cupboard->SetActive(true);
    Step(1);
    ASSERT_TRUE(spot->Trigger());
    EXPECT_EQ(sounds->Take(), Calls{"play creak in"});
    // The same call enters and leaves: the first Trigger hides the player, the second lets him
    // out. Neither play is a restart, although these sources do not start by themselves.
    ASSERT_TRUE(spot->Trigger());
    EXPECT_EQ(sounds->Take(), Calls{"play creak out"});
}

TEST_F(InteractionSounds, AScheduledUseSoundsThroughItsPhases) {
    engine::GameObject* kettle = Make("Kettle");
    // Kept asleep while the steam child, the timings and the three sounds are wired up, so the
    // schedule is complete when the kettle wakes.
    kettle->SetActive(false);
    auto* steam = Make("Steam", kettle->transform())->AddComponent<GameEntity>();
    steam->Timers = {0.5f};
    auto* use = kettle->AddComponent<GraphInteractable>();
    use->UseDuration = 0.5f;
    use->TickInterval = 0.25f;
    use->TickNoiseTarget = steam;
    use->UseSound = Emitter("switch");
    use->ActiveSound = Emitter("boil");
    use->EndSound = Emitter("whistle");
    kettle->SetActive(true);
    Step(1);
    use->Use();
    // At 60 frames a second the three checks fall about 0.03, 0.7 and 1.4 seconds after the use.
    // The first phase has to end between the first two and the active phase between the last two,
    // so changed durations need changed step counts.
    Step(2);
    EXPECT_EQ(sounds->Take(), Calls{"play switch again"});
    Step(40);
    // The order matters: the old sound is stopped before the next one starts, here and at the end
    // of the active phase.
    EXPECT_EQ(sounds->Take(), (Calls{"stop switch", "play boil again"}));
    Step(40);
    EXPECT_EQ(sounds->Take(), (Calls{"stop boil", "play whistle again"}));
}

} // namespace
} // namespace gloamwick::testing
