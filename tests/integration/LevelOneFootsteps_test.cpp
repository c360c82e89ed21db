// Level 1's footsteps by floor: the west room's boards and the east room's tiles each have their own
// steps, and the player's steps change with the floor he walks onto; with the crate in his hands each
// step rattles it too.
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector2.h"
#include "game/gameplay/interaction/InteractionSensor.h"
#include "game/gameplay/player/CarriableObject.h"
#include "game/gameplay/player/CarriedObjectHolder.h"
#include "tests/integration/LevelOneRun.h"

#include <set>
#include <string>

namespace gloamwick::testing {
namespace {

class LevelOneFootsteps : public LevelOneRun {
  protected:
    // Puts the player at (x, y) and walks him with the stick at (dx, dy) for `frames` frames, noting
    // every clip the steps' source and the carry rattle's source played meanwhile.
    void WalkFrom(float x, float y, float dx, float dy, int frames) {
        Body().SetPosition(engine::Vector2(x, y));
        Body().SetVelocity(engine::Vector2(0, 0));
        Step(2);
        steps_.clear();
        rattles_.clear();
        input_->Stick(dx, dy);
        for (int i = 0; i < frames; ++i) {
            Step();
            Note("Footsteps", steps_);
            Note("Carry Rattle", rattles_);
        }
        input_->Stick(0, 0);
        Step(2);
    }

    static void Note(const char* emitter, std::set<std::string>& heard) {
        const engine::GameObject* object = engine::GameObject::Find(emitter);
        ASSERT_NE(object, nullptr) << emitter;
        const auto* source = object->GetComponent<engine::AudioSource>();
        if (source->isPlaying() && source->clip()) heard.insert(source->clip()->name());
    }

    std::set<std::string> steps_;
    std::set<std::string> rattles_;
};

TEST_F(LevelOneFootsteps, EachFloorPlaysItsOwnStepsAndACarriedCrateRattles) {
    Play(0);
    SendGuardsOff();

    // Up and down the west room's boards.
    WalkFrom(-6.5f, -2.0f, 0, 1, 60);
    ASSERT_FALSE(steps_.empty()) << "walking plays steps";
    for (const std::string& clip : steps_)
        EXPECT_TRUE(clip == "footstep_01" || clip == "footstep_02") << clip << " on the boards";
    EXPECT_TRUE(rattles_.empty()) << "nothing carried, nothing rattles";

    // Through the doorway onto the east room's tiles, then up and down there.
    WalkFrom(-1.0f, 0.0f, 1, 0, 50);
    ASSERT_GT(Body().position().x, 1.0f) << "through the doorway";
    WalkFrom(Body().position().x, 0.0f, 0, -1, 40);
    ASSERT_FALSE(steps_.empty());
    for (const std::string& clip : steps_)
        EXPECT_TRUE(clip == "footstep_tile_01" || clip == "footstep_tile_02") << clip << " on the tiles";

    // Back west: the boards again.
    WalkFrom(1.0f, 0.0f, -1, 0, 50);
    ASSERT_LT(Body().position().x, -1.0f);
    WalkFrom(Body().position().x, 0.0f, 0, 1, 40);
    ASSERT_FALSE(steps_.empty());
    for (const std::string& clip : steps_)
        EXPECT_TRUE(clip == "footstep_01" || clip == "footstep_02") << clip << " on the boards again";

    // The crate in his hands: every step rattles it.
    auto* crate = engine::GameObject::Find("Crate")->GetComponent<CarriableObject>();
    auto* sensor = Player().gameObject()->GetComponentInChildren<InteractionSensor>();
    ASSERT_TRUE(crate != nullptr && sensor != nullptr);
    WalkFrom(-5.8f, 3.3f, 1, 0, 1);
    ASSERT_TRUE(WalkUntil(1, 0, [&] { return sensor->CarrySlot.get() == crate; }));
    input_->Hold(engine::GamepadButton::X);
    Step();
    input_->Release(engine::GamepadButton::X);
    Step();
    ASSERT_EQ(CarriedObjectHolder::Current.get(), crate);
    WalkFrom(Body().position().x, Body().position().y, 0, -1, 60);
    EXPECT_EQ(rattles_, (std::set<std::string>{"carry_rattle"}));
    EXPECT_FALSE(steps_.empty()) << "the steps go on under the rattle";
}

} // namespace
} // namespace gloamwick::testing
