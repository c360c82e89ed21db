// The small level helpers: wanderers and wobblers that stay within their sphere, a random start time
// for a skeleton's animation, and a sorting layer set once at start.
#include "tests/support/TestWorld.h"

#include "engine/GameObject.h"
#include "engine/ProjectSettings.h"
#include "engine/math/Random.h"
#include "engine/rendering/SpriteRenderer.h"
#include "game/presentation/RandomAnimationStart.h"
#include "game/presentation/RandomMover.h"
#include "game/presentation/RandomRotator.h"
#include "game/presentation/SortingLayerSetter.h"
#include "kits/skeleton/AnimationState.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonData.h"

#include <set>

namespace gloamwick::testing {
namespace {

using engine::Vector3;

// Runs helpers that draw random values and checks their bounds, then one that sets a sprite's
// sorting. The constructor seeds the shared generator before each test, so the draws repeat and
// checks such as "at least five legs" or "four different times" give the same result on each run.
// Components that work only once are also checked for having removed themselves.
class RandomProps : public TestWorld {
  protected:
    RandomProps() { engine::Random::InitState(11); }
};

TEST_F(RandomProps, AWandererGoesLegAfterLegInsideItsSphere) {
    engine::GameObject* moth = Make("Moth");
    moth->transform()->SetPosition(Vector3(10, -3, 0));
    auto* mover = moth->AddComponent<RandomMover>();
    // Equal ends leave nothing to chance: each leg takes 0.25 s, so the 120 frames, 2 s, hold
    // about eight legs. The test asks for five different targets.
    mover->DurationA = mover->DurationB = 0.25f;
    std::set<float> targets;
    for (int i = 0; i < 120; ++i) {
        Step(1);
        EXPECT_FLOAT_EQ(mover->Distance, 5.0f);
        // Measured from where the moth was placed, not from where it is now, so that leg after leg
        // cannot carry it away.
        EXPECT_LE(Vector3::Distance(mover->Target, Vector3(10, -3, 0)), 5.0f + 1e-4f);
        EXPECT_LE(Vector3::Distance(moth->transform()->position(), Vector3(10, -3, 0)), 5.0f + 1e-3f);
        targets.insert(mover->Target.x);
    }
    EXPECT_GE(targets.size(), 5u) << "a new leg every quarter of a second";
}

TEST_F(RandomProps, AWobblerTurnsToAbsoluteAnglesWithinItsRadius) {
    auto* rotator = Make("Sign")->AddComponent<RandomRotator>();
    rotator->DistanceA = 10.0f;
    rotator->DistanceB = 20.0f;
    Step(1);
    EXPECT_GE(rotator->Distance, 10.0f);
    EXPECT_LE(rotator->Distance, 20.0f);
    // The limit is on the length of the three angles taken together as a vector, not on each angle
    // alone.
    EXPECT_LE(rotator->TargetAngles.magnitude(), rotator->Distance + 1e-4f);
    const Vector3 first = rotator->TargetAngles;
    Step(150); // past the longest turn
    EXPECT_NE(rotator->TargetAngles.x, first.x) << "the next turn";
}

TEST_F(RandomProps, ASkeletonStartsAtARandomTimeOfItsAnimation) {
    auto data = std::make_shared<skeleton::SkeletonData>();
    data->SetName("flame");
    data->AddSkin("default");
    data->AddAnimation("flicker", 2.0f);
    std::set<float> times;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* flame = Make("Flame");
        // Inactive until the data, loop flag and animation name are set, so the random start finds
        // an animation to work on.
        flame->SetActive(false);
        auto* animation = flame->AddComponent<skeleton::SkeletonAnimation>();
        animation->SetSkeletonDataAsset(data);
        animation->SetLoop(true);
        animation->SetAnimationName("flicker");
        flame->AddComponent<RandomAnimationStart>();
        flame->SetActive(true);
        Step(1);
        const float time = animation->state()->GetCurrent(0)->Time();
        // The start may lie anywhere in the 2 s animation, and the frame stepped afterwards adds
        // its own time, hence the two frames of allowance.
        EXPECT_LE(time, 2.0f + 2 * kFrame);
        times.insert(time);
        EXPECT_EQ(flame->GetComponent<RandomAnimationStart>(), nullptr) << "gone after its first frame";
    }
    // A set keeps equal values once, so a size of 4 means that no two flames share a time.
    EXPECT_EQ(times.size(), 4u) << "out of step";
}

TEST_F(RandomProps, TheSortingLayerIsSetOnceAndAnEmptyNameChangesOnlyTheOrder) {
    engine::ProjectSettings::SetSortingLayers({"Default", "Props"});
    struct Case {
        const char* layerName;
        const char* expected;
    };
    // An empty name must leave the sprite on its "Default" layer, while the order of -7 is applied
    // in both cases.
    for (const Case c : {Case{"Props", "Props"}, Case{"", "Default"}}) {
        engine::GameObject* rug = Make("Rug");
        auto* sprite = rug->AddComponent<engine::SpriteRenderer>();
        auto* setter = rug->AddComponent<SortingLayerSetter>();
        setter->LayerName = c.layerName;
        setter->Order = -7;
        Step(2);
        EXPECT_EQ(sprite->sortingLayerName(), c.expected);
        EXPECT_EQ(sprite->sortingOrder(), -7);
        EXPECT_EQ(rug->GetComponent<SortingLayerSetter>(), nullptr) << "it goes once applied";
    }
    // The layer list is shared by the whole project, so it is put back for the tests that follow.
    engine::ProjectSettings::Reset();
}

} // namespace
} // namespace gloamwick::testing
