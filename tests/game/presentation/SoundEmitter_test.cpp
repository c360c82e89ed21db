// Sound emitters fade on the Scheduler, once per frame, each emitter with its own fades only.
#include "tests/game/presentation/AudioTestWorld.h"

namespace gloamwick {
namespace {

class SoundEmitterTest : public testing::AudioTestWorld {};

TEST_F(SoundEmitterTest, AFadeInRisesFromItsFloorToTheFullVolume) {
    struct Case {
        float floor;
        int framesToFull; // at 60 frames a second, over a fade-in time of 2 s
    };
    // From silence the rise takes the whole fade-in time; from half way, half of it.
    for (const Case c : {Case{0.0f, 120}, Case{0.5f, 60}}) {
        SCOPED_TRACE(c.floor);
        SoundEmitter* hum =
            Effect("hum", {.length = 10.0f, .fadeIn = true, .fadeInTime = 2.0f, .floorVolume = c.floor});
        manager->Play(hum, false, 0.0f);
        EXPECT_FLOAT_EQ(VolumeOf(hum), c.floor);
        Step(c.framesToFull / 2);
        EXPECT_NEAR(VolumeOf(hum), (c.floor + 1.0f) / 2.0f, 0.01f);
        Step(c.framesToFull / 2 - 2);
        EXPECT_LT(VolumeOf(hum), 1.0f);
        Step(3);
        EXPECT_FLOAT_EQ(VolumeOf(hum), 1.0f);
        manager->StopAll();
    }
}

TEST_F(SoundEmitterTest, TwoEmittersFadingAtOnceBothFinish) {
    const EffectSetup fading{
        .length = 10.0f, .fadeIn = true, .fadeInTime = 0.5f, .fadeOut = true, .fadeOutTime = 0.5f};
    SoundEmitter* left = Effect("left", fading);
    SoundEmitter* right = Effect("right", fading);
    manager->Play(left, false, 0.0f);
    manager->Play(right, false, 0.0f);
    Step(40);
    EXPECT_FLOAT_EQ(VolumeOf(left), 1.0f);
    EXPECT_FLOAT_EQ(VolumeOf(right), 1.0f);

    manager->Stop(left);
    manager->Stop(right);
    EXPECT_TRUE(left->IsPlaying()); // fading, not yet stopped
    Step(15);
    EXPECT_NEAR(VolumeOf(left), 0.5f, 0.02f);
    EXPECT_NEAR(VolumeOf(right), 0.5f, 0.02f);
    Step(20);
    EXPECT_FALSE(left->IsPlaying());
    EXPECT_FALSE(right->IsPlaying());
    EXPECT_TRUE(manager->Pool.empty());
}

TEST_F(SoundEmitterTest, ANewPlayEndsTheFadeOutOfTheSoundBefore) {
    manager->PlayMusic();
    Step(45);
    manager->FadeOutMusic(1.0f);
    Step(30);
    EXPECT_NEAR(VolumeOf(music), 0.4f, 0.02f);
    manager->PlayMusic(); // the next music, on the same channel
    Step(120);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.8f);
}

TEST_F(SoundEmitterTest, AFadingStopEndsARiseStillUnderWay) {
    // A quick rise against a slow fall: were the rise to go on, the sound would never get down.
    SoundEmitter* hum = Effect(
        "hum", {.length = 10.0f, .fadeIn = true, .fadeInTime = 0.5f, .fadeOut = true, .fadeOutTime = 2.0f});
    manager->Play(hum, false, 0.0f);
    Step(6);
    manager->Stop(hum);
    Step(125);
    EXPECT_FALSE(hum->IsPlaying());
}

TEST_F(SoundEmitterTest, WithoutStopAfterFadeOutTheSoundGoesOnAtItsFloor) {
    SoundEmitter* hum =
        Effect("hum", {.length = 10.0f, .fadeOut = true, .fadeOutTime = 0.5f, .floorVolume = 0.25f});
    hum->StopAfterFadeOut = false;
    manager->Play(hum, false, 0.0f);
    hum->Stop(false);
    Step(40);
    EXPECT_TRUE(hum->IsPlaying());
    EXPECT_FLOAT_EQ(VolumeOf(hum), 0.25f);
}

TEST_F(SoundEmitterTest, AnEffectWithoutASourceSwitchesItselfOffAndIgnoresCalls) {
    auto* bare = Make("bare")->AddComponent<SoundEmitter>();
    EXPECT_TRUE(bare->NoSource);
    EXPECT_FALSE(bare->enabled());
    bare->Stop(false);
    bare->Pause();
    bare->UnPause();
    EXPECT_FALSE(bare->IsPlaying());
    manager->Play(bare, false, 0.0f);
    EXPECT_TRUE(manager->Pool.empty());
}

} // namespace
} // namespace gloamwick
