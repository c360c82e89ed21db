// A source's playback runs on the engine clock: it stops by itself when its clip has run out, holds
// still while paused, and does not care about the time scale.
#include "tests/support/TestWorld.h"

#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

class AudioSourceTest : public gloamwick::testing::TestWorld {
  protected:
    // A half-second clip: 30 frames of 1/60 s.
    std::shared_ptr<AudioClip> halfSecond = AudioClip::Create("beep", 11025, 1, 22050);

    // The object is inactive while it is being set up, so that waking happens with clip and
    // playOnAwake already in place. Added to an active object, the source could wake before it had
    // a clip and playOnAwake would have nothing to play.
    AudioSource* MakeSource(bool playOnAwake = false) {
        engine::GameObject* go = Make("speaker");
        go->SetActive(false);
        auto* source = go->AddComponent<AudioSource>();
        source->SetPlayOnAwake(playOnAwake);
        source->SetClip(halfSecond);
        go->SetActive(true);
        return source;
    }
};

TEST_F(AudioSourceTest, ANonLoopingClipStopsWhenItsLengthHasPassed) {
    // The frame counts sit one either side of the exact end, 30 frames divided by the size of the
    // pitch, so that rounding in the summed time cannot tip a check. Pitch 2 ends at frame 15 and
    // is checked at 14 and 16. A negative pitch takes as long as the positive one.
    struct Case {
        float pitch;
        int stillPlayingAfter;
        int stoppedAfter;
    };
    // Pitch 2 plays the half second in a quarter; pitch 0.5 in a whole second.
    for (const Case c : {Case{1.0f, 29, 31}, Case{2.0f, 14, 16}, Case{0.5f, 59, 61}, Case{-1.0f, 29, 31}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource* source = MakeSource();
        source->SetPitch(c.pitch);
        source->Play();
        Step(c.stillPlayingAfter);
        EXPECT_TRUE(source->isPlaying());
        Step(c.stoppedAfter - c.stillPlayingAfter);
        EXPECT_FALSE(source->isPlaying());
        // A source that ran out is rewound; its time does not stay at the clip's length.
        EXPECT_EQ(source->time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndGoesOn) {
    AudioSource* source = MakeSource();
    source->SetLoop(true);
    source->Play();
    Step(45); // three quarters of a second into a half-second loop
    EXPECT_TRUE(source->isPlaying());
    // 0.75 s of play less one full loop of 0.5 s.
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, APausedSourceHoldsItsPlaceAndCountsAsPlaying) {
    AudioSource* source = MakeSource();
    source->Play();
    Step(12);
    source->Pause();
    const float heldAt = source->time();
    Step(120); // far longer than the clip
    // isPlaying alone cannot tell a paused source from a sounding one; isPaused makes the
    // difference.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    EXPECT_FLOAT_EQ(source->time(), heldAt);

    source->UnPause();
    // 12 frames before the pause and 17 after it make 29, one short of the clip's 30. Had the
    // paused frames counted, the source would have stopped long ago.
    Step(17);
    EXPECT_TRUE(source->isPlaying());
    Step(2);
    EXPECT_FALSE(source->isPlaying()); // 12 + 19 frames of play: the half second is over
}

TEST_F(AudioSourceTest, PauseAndUnPauseOfAStoppedSourceDoNothing) {
    AudioSource* source = MakeSource();
    source->Pause();
    source->UnPause();
    EXPECT_FALSE(source->isPlaying());
    // Gives a start wrongly left pending by UnPause the chance to show itself on a later frame.
    Step(5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayDelayedCountsAsPlayingAndStartsAfterTheDelay) {
    AudioSource* source = MakeSource();
    // The delay lasts 15 frames, so the checks at 14 and 16 bracket the start. isPlaying is true
    // throughout the wait, and isAudible tells when sound really begins.
    source->PlayDelayed(0.25f);
    EXPECT_TRUE(source->isPlaying());
    Step(14);
    EXPECT_FALSE(source->isAudible());
    Step(2);
    EXPECT_TRUE(source->isAudible());
    Step(28); // 0.25 s of delay and the half second of clip take 45 frames
    EXPECT_TRUE(source->isPlaying());
    Step(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SoundIgnoresTheTimeScale) {
    AudioSource* source = MakeSource();
    engine::Time::SetTimeScale(0.0f);
    source->Play();
    // One frame more than the clip needs; at time scale zero a source on scaled time would still
    // be playing.
    Step(31);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    AudioSource* source = MakeSource();
    source->Play();
    Step(20);
    // Kept as a starting value so that the test depends on the increase alone.
    const auto starts = source->playCount();
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(source->playCount(), starts + 1);
    // 29 frames after the restart the clip has one left. Without the restart, 20 + 29 would be
    // well past its 30 frames.
    Step(29);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipOrWhileDisabledNothingPlays) {
    AudioSource* source = MakeSource();
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());

    source->SetClip(halfSecond);
    source->SetEnabled(false);
    // The clip is back, so being disabled is the sole reason left for silence. The refusal is also
    // logged, which the missing clip above is not checked for.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwakeAgain) {
    AudioSource* source = MakeSource(/*playOnAwake=*/true);
    EXPECT_TRUE(source->isPlaying());
    Step(10);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Waking again plays from the start and does not resume at frame 10, where it was cut off.
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsThePlayingOne) {
    AudioSource* source = MakeSource();
    source->Play();
    // No frame passes here, so the old clip cannot have ended by itself, and the new one must not
    // begin until asked.
    source->SetClip(AudioClip::Create("other", 100, 1, 22050));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndPitchStayInRange) {
    AudioSource* source = MakeSource();
    source->SetVolume(1.5f);
    // Values out of range are clamped, not refused: volume to 0 to 1, pitch to no lower than -3.
    source->SetPitch(-7.0f);
    EXPECT_EQ(source->volume(), 1.0f);
    EXPECT_EQ(source->pitch(), -3.0f);
    source->SetVolume(-0.5f);
    EXPECT_EQ(source->volume(), 0.0f);
}

TEST_F(AudioSourceTest, TheMixListsWhatSoundsWithItsVolume) {
    AudioSource* loud = MakeSource();
    AudioSource* muted = MakeSource();
    AudioSource* waiting = MakeSource();
    loud->SetVolume(0.5f);
    loud->Play();
    muted->SetMute(true);
    muted->Play();
    waiting->PlayDelayed(1.0f);

    const engine::AudioMixState mix = engine::AudioSystem::CurrentMix();
    // Two voices for three sources: one still waiting out its delay is left out, while a muted one
    // stays in the list at volume 0. Asserted because both entries are indexed below.
    ASSERT_EQ(mix.voices.size(), 2u);
    EXPECT_EQ(mix.voices[0].source, loud->GetInstanceID());
    EXPECT_FLOAT_EQ(mix.voices[0].volume, 0.5f);
    EXPECT_EQ(mix.voices[1].source, muted->GetInstanceID());
    EXPECT_EQ(mix.voices[1].volume, 0.0f);
    EXPECT_TRUE(muted->isPlaying()); // muted, yet playing on
}

} // namespace
