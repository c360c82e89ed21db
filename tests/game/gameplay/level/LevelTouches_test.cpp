// The small touches a level carries: footsteps by surface, tinted and re-materialled skeleton
// slots, things that wake while the player stands by, a skeleton handed on to its next animation,
// and a spinning texture.
#include "tests/game/gameplay/level/TestSkeleton.h"
#include "tests/support/TestWorld.h"

#include "engine/ClassRegistry.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/GUI.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/ISfxPlayer.h"
#include "game/gameplay/level/MaterialMatrixSpinner.h"
#include "game/gameplay/level/SceneJumpMenu.h"
#include "game/gameplay/level/SkeletonSequenceStarter.h"
#include "game/gameplay/level/SlotColourSetter.h"
#include "game/gameplay/level/SurfaceSound.h"
#include "game/gameplay/level/TriggerAnimationSwitch.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/player/CarriableObject.h"
#include "game/gameplay/player/CarriedObjectHolder.h"
#include "game/input/DeveloperTools.h"
#include "kits/camera/FollowCamera.h"
#include "kits/skeleton/AnimationState.h"
#include "kits/skeleton/Skeleton.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonData.h"
#include "kits/skeleton/Slot.h"

#include <utility>
#include <vector>

using namespace gloamwick;

namespace {

// The audio service as the level sees it: what was played, with the clip and pitch of the moment.
class SfxLog : public engine::MonoBehaviour, public ISfxPlayer {
  public:
    // The clip pointer owns nothing. It stays valid because the clip lists of the component under
    // test keep the clips alive.
    struct Play {
        engine::GameObject* emitter;
        const engine::AudioClip* clip;
        float pitch;
    };
    std::vector<Play> plays;
    // Clip and pitch are read from the emitter's own source during the call, so a caller has to
    // set both before asking for the sound. The emitter must carry an AudioSource.
    void PlayEmitterOf(engine::GameObject* emitter, bool, float) override {
        const auto* source = emitter->GetComponent<engine::AudioSource>();
        plays.push_back({emitter, source->clip().get(), source->pitch()});
    }
    void StopEmitterOf(engine::GameObject*) override {}
    void StopAllEffects() override {}
};
GLOAMWICK_CLASS(SfxLog, engine::MonoBehaviour, ISfxPlayer) {}

class LevelTouches : public gloamwick::testing::TestWorld {
  protected:
    LevelTouches() {
        engine::GameObject* persistent = Make("Persistent");
        persistent->AddComponent<GameManager>();
        sfx = persistent->AddComponent<SfxLog>();
    }
    // The holder's current object is static and outlives the world. Clearing it here also covers a
    // test that stops at a failed ASSERT while something is still carried, so the next test does
    // not start with a pointer to a destroyed crate.
    ~LevelTouches() override { CarriedObjectHolder::Current = nullptr; }
    static std::shared_ptr<engine::AudioClip> Clip(const char* name) {
        // The tests tell clips apart by name only, so the samples are plain silence.
        return std::make_shared<engine::AudioClip>(name, 1, 8000, std::vector<float>(80, 0.0f));
    }
    // The collider is returned so that a test can pass it straight to OnTriggerEnter2D without
    // staging an overlap. Tag and surface are separate arguments, which allows a floor that has a
    // marker but not the tag that makes it count.
    engine::Collider2D* Floor(const char* name, const char* tag, int surface) {
        engine::GameObject* floor = Make(name);
        floor->SetTag(tag);
        floor->AddComponent<SurfaceMarker>()->Surface = surface;
        auto* area = floor->AddComponent<engine::BoxCollider2D>();
        area->SetIsTrigger(true);
        return area;
    }

    SfxLog* sfx = nullptr;
};

} // namespace

TEST_F(LevelTouches, StepsSoundOfTheSurfaceUnderfootAndTheLoadRattlesOnItsOwn) {
    engine::GameObject* walker = Make("Walker");
    auto* steps = walker->AddComponent<engine::AudioSource>();
    engine::GameObject* rattle = Make("Rattle", walker->transform());
    auto* load = rattle->AddComponent<engine::AudioSource>();
    // The animator sits on a child and is never handed to the sound component, which has to find
    // it below the walker to hear its steps.
    auto* animator = Make("Look", walker->transform())->AddComponent<DirectionalSpineAnimator>();
    auto* sound = walker->AddComponent<CarrySurfaceSound>();
    sound->Sound = steps;
    sound->CarrySound = load;
    // One clip in each list leaves nothing to chance: the name that was played tells which list it
    // came from.
    sound->Clips0 = {Clip("stone")};
    sound->Clips1 = {Clip("rug")};
    sound->Clips2 = {Clip("wood")};
    sound->CarryClips = {Clip("crate")};
    // This value is there to be overwritten. The first step puts the surface back to 2, which is
    // why the first footfall is wood and not stone.
    sound->Surface = 0;
    Step();
    EXPECT_EQ(sound->Surface, 2) << "every walk starts on surface 2";

    animator->RunMovementStarted();
    ASSERT_EQ(sfx->plays.size(), 1u);
    EXPECT_EQ(sfx->plays[0].clip->name(), "wood");
    EXPECT_GE(sfx->plays[0].pitch, 0.7f);
    EXPECT_LE(sfx->plays[0].pitch, 1.3f);

    sound->OnTriggerEnter2D(Floor("Rug", "Untagged", 1));
    EXPECT_EQ(sound->Surface, 2) << "only a surface's own tag changes it";
    sound->OnTriggerEnter2D(Floor("Hall", SurfaceMarker::kTag, 0));
    EXPECT_EQ(sound->Surface, 0);

    engine::GameObject* crate = Make("Crate");
    CarriedObjectHolder::Current = crate->AddComponent<CarriableObject>();
    // The log is emptied so that the indexes below count from this step alone: 0 is the footfall,
    // 1 the load. The load plays through the rattle's own source, so its clip does not replace the
    // one on the walker's source.
    sfx->plays.clear();
    animator->RunMovementStarted();
    ASSERT_EQ(sfx->plays.size(), 2u) << "the step and the load";
    EXPECT_EQ(sfx->plays[0].clip->name(), "stone");
    EXPECT_EQ(sfx->plays[1].emitter, rattle);
    EXPECT_EQ(sfx->plays[1].clip->name(), "crate");

    sound->OnTriggerEnter2D(Floor("Void", SurfaceMarker::kTag, 3));
    // With nothing carried, no load sound can hide whether surface 3 itself is silent.
    CarriedObjectHolder::Current = nullptr;
    sfx->plays.clear();
    animator->RunMovementStarted();
    EXPECT_TRUE(sfx->plays.empty()) << "surface 3 has no sound";
}

TEST_F(LevelTouches, SlotsAreTintedOnceAndASlotMaterialLastsWhileItsOverrideIsOn) {
    engine::GameObject* lamp = Make("Lamp");
    skeleton::SkeletonAnimation* look =
        gloamwick::testing::AddTestSkeleton(*lamp, {}, false, {"shade", "glow"});
    auto* tint = lamp->AddComponent<SlotColourSetter>();
    // The second entry names a slot this skeleton does not have. It must be passed over without
    // stopping the tint of the first.
    tint->Entries = {{"glow", 1.0f, 0.8f, 0.2f, 0.5f}, {"missing", 0, 0, 0, 0}};
    lamp->SetActive(false); // as loaded: the fields are set before it is enabled
    auto* glass = lamp->AddComponent<SlotMaterialOverride>();
    glass->SlotName = "shade";
    glass->Material = std::make_shared<engine::Material>(engine::Shader::Find("Skeleton/Default"));
    lamp->SetActive(true);
    Step(2);
    EXPECT_EQ(look->skeleton()->FindSlot("glow")->color(), engine::Color(1.0f, 0.8f, 0.2f, 0.5f));
    // The shade has no tint entry, so it stays white. The material laid over it leaves the slot's
    // colour alone.
    EXPECT_EQ(look->skeleton()->FindSlot("shade")->color(), engine::Color::white());
    EXPECT_EQ(lamp->GetComponent<SlotColourSetter>(), nullptr) << "its work done, it goes";
    EXPECT_EQ(look->SlotMaterial("shade"), glass->Material);
    // Switching the component off is enough to take the material away again; the object stays
    // active and the component stays in place.
    glass->SetEnabled(false);
    EXPECT_EQ(look->SlotMaterial("shade"), nullptr);
}

TEST_F(LevelTouches, AThingWakesWhileThePlayerStandsByIt) {
    engine::GameObject* player = Make("Player");
    player->SetTag("Player");
    auto* feet = player->AddComponent<engine::BoxCollider2D>();
    engine::GameObject* guest = Make("Cat");
    auto* other = guest->AddComponent<engine::BoxCollider2D>();
    engine::GameObject* owl = Make("Owl");
    // Three different names keep the outcomes apart: still asleep means the touch was ignored, and
    // dozing after the exit shows that the off animation is played, not the one from before the
    // touch.
    skeleton::SkeletonAnimation* look =
        gloamwick::testing::AddTestSkeleton(*owl, {{"sleep", 1}, {"awake", 1}, {"dozing", 1}});
    auto* wake = owl->AddComponent<TriggerAnimationSwitch>();
    wake->OnAnimation = "awake";
    wake->OffAnimation = "dozing";
    Step();
    // The cat has a collider but not the player's tag, so its touch changes nothing.
    wake->OnTriggerEnter2D(other);
    EXPECT_EQ(look->AnimationName(), "sleep");
    wake->OnTriggerEnter2D(feet);
    EXPECT_EQ(look->AnimationName(), "awake");
    wake->OnTriggerExit2D(feet);
    EXPECT_EQ(look->AnimationName(), "dozing");
}

TEST_F(LevelTouches, ASkeletonIsHandedOnWhenItsAnimationHasPlayedThroughAndTheCameraDrawsOver) {
    engine::GameObject* camera = Make("Main Camera");
    camera->AddComponent<engine::Camera>();
    auto* follow = camera->AddComponent<camerakit::FollowCamera>();
    engine::GameObject* bell = Make("Bell");
    skeleton::SkeletonAnimation* look =
        gloamwick::testing::AddTestSkeleton(*bell, {{"ring", 1.0f}, {"still", 1.0f}});
    auto* starter = bell->AddComponent<SkeletonSequenceStarter>();
    starter->Skeleton = look;
    starter->NextAnimation = "still";
    starter->TweenEnd = 0.8f;
    starter->TweenDuration = 1.0f;
    Step();
    starter->Begin();
    // Half of the one-second ring has played, so the hand-over must not have happened yet.
    Step(30);
    EXPECT_EQ(look->AnimationName(), "ring");
    // Now 65 frames have passed since the start, about 1.08 seconds. The ring is over and the
    // camera's one-second tween is only a few frames old, so its weight is still far below 0.8.
    Step(35);
    EXPECT_EQ(look->AnimationName(), "still");
    EXPECT_LT(follow->TargetWeight, 0.2f) << "the pull starts from nothing";
    // Another 70 frames are about 1.17 seconds, longer than the tween, so the weight must rest
    // exactly on its end value.
    Step(70);
    EXPECT_FLOAT_EQ(follow->TargetWeight, 0.8f);
}

TEST_F(LevelTouches, ASpinnerTurnsItsTextureByGameTime) {
    engine::GameObject* portal = Make("Portal");
    auto* picture = portal->AddComponent<engine::SpriteRenderer>();
    auto* spin = portal->AddComponent<MaterialMatrixSpinner>();
    spin->Speed = engine::Vector3(0, 0, 90);
    Step(60);
    // The expected angle comes from the game clock, not from the number of steps, because the turn
    // must match total time multiplied by speed: 90 degrees for one second, 180 for two.
    const float t = engine::Time::time();
    const engine::Matrix4x4 expected = engine::Matrix4x4::TRS(
        engine::Vector3(), engine::Quaternion::Euler(0, 0, t * 90.0f), engine::Vector3(1, 1, 1));
    const engine::Matrix4x4 turned = picture->material()->GetMatrix(MaterialMatrixSpinner::kProperty);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(turned.m[i], expected.m[i], 0.02f) << i;
}

TEST_F(LevelTouches, TheSceneJumpMenuShowsOnlyWithTheDeveloperTools) {
    Make("Developer Menu")->AddComponent<SceneJumpMenu>();
    // The switch is global, so the test sets it before the first step and turns it off again at
    // the end for the tests that follow.
    DeveloperTools::SetEnabled(false);
    Step();
    EXPECT_TRUE(engine::GUI::buttons().empty());
    DeveloperTools::SetEnabled(true);
    Step();
    const std::vector<engine::GUIButton>& buttons = engine::GUI::buttons();
    ASSERT_EQ(buttons.size(), 3u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The buttons are 100 high and start 200 apart, at y 100, 300 and 500, in the order of
        // kScenes.
        EXPECT_EQ(buttons[i].position, engine::Rect(150, 100 + 200 * static_cast<float>(i), 500, 100));
        EXPECT_EQ(buttons[i].text, SceneJumpMenu::kScenes[i]);
    }
    DeveloperTools::SetEnabled(false);
}
