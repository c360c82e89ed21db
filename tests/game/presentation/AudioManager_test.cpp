// The audio manager's play rule, its pool, the player's volumes, and pausing with the game.
#include "tests/game/presentation/AudioTestWorld.h"

#include "game/core/GameEvents.h"
#include "game/guards/DialogueWatcher.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace gloamwick {
namespace {

class AudioManagerTest : public testing::AudioTestWorld {
  protected:
    // Compares identity, not name or clip, so two emitters set up alike are still told apart.
    bool Pooled(const SoundEmitter* emitter) const {
        return std::any_of(manager->Pool.begin(), manager->Pool.end(),
                           [emitter](const engine::Ref<SoundEmitter>& e) { return e.get() == emitter; });
    }
};

TEST_F(AudioManagerTest, AnEffectAlreadyPlayingRestartsOnlyWhenAskedTo) {
    SoundEmitter* knock = Effect("knock", {.length = 2.0f, .baseVolume = 0.5f});
    manager->SetSfxVolume(0.6f);
    manager->Play(knock, false, 0.0f);
    // Thirty steps are half a second of the two-second clip. The next Play passes false and must
    // leave the clip at 0.5 s instead of starting it over.
    Step(30);
    manager->Play(knock, false, 0.0f);
    EXPECT_NEAR(TimeOf(knock), 0.5f, 1e-3f);

    manager->SetSfxVolume(0.4f);
    knock->Source()->SetVolume(0.1f); // whatever it sounds at now, a restart puts the volume right
    manager->Play(knock, true, 0.0f);
    EXPECT_TRUE(knock->IsPlaying());
    EXPECT_EQ(TimeOf(knock), 0.0f);
    // The emitter's own 0.5 times the effects volume 0.4 gives 0.2; the 0.1 written straight to
    // the source is gone.
    EXPECT_FLOAT_EQ(VolumeOf(knock), 0.5f * 0.4f);
    // Three plays of one emitter take a single place in the pool.
    EXPECT_EQ(manager->Pool.size(), 1u);
}

TEST_F(AudioManagerTest, AFullPoolGivesTheFirstIdleSlotToANewEffectOrDropsIt) {
    std::vector<SoundEmitter*> playing;
    for (int i = 0; i < 30; ++i) {
        // Looping effects don't run out, so all thirty slots stay busy until the test stops some
        // of them.
        playing.push_back(Effect("loop" + std::to_string(i), {.loop = true}));
        manager->Play(playing.back(), false, 0.0f);
    }
    SoundEmitter* late = Effect("late");
    manager->Play(late, false, 0.0f);
    EXPECT_FALSE(late->IsPlaying());
    EXPECT_FALSE(Pooled(late));
    ASSERT_EQ(manager->Pool.size(), 30u);

    // Paused effects hold their places: the game comes back to them.
    manager->PauseAllSfx();
    manager->Play(late, false, 0.0f);
    EXPECT_FALSE(Pooled(late));
    manager->ResumeAllSfx();

    // Slots 4 and 9 are now both idle. The new effect replaces the one with the lower index in
    // place, so the pool stays at thirty and the stopped effect in slot 9 remains listed.
    playing[4]->Source()->Stop();
    playing[9]->Source()->Stop();
    manager->Play(late, false, 0.0f);
    EXPECT_TRUE(late->IsPlaying());
    ASSERT_EQ(manager->Pool.size(), 30u);
    EXPECT_EQ(manager->Pool[4].get(), late);
    EXPECT_FALSE(Pooled(playing[4]));
    EXPECT_TRUE(Pooled(playing[9]));
}

TEST_F(AudioManagerTest, DestroyedAndClipLessEmittersLeaveThePool) {
    SoundEmitter* gone = Effect("gone", {.loop = true});
    SoundEmitter* silent = Effect("silent");
    manager->Play(gone, false, 0.0f);
    engine::Object::DestroyImmediate(gone->gameObject());
    silent->SetClip(nullptr);
    manager->Play(silent, false, 0.0f);
    // Looked at only after a further Play: by then the destroyed emitter must be gone and the one
    // without a clip must not have been added. Whether destruction alone empties the slot is not
    // tested here.
    EXPECT_TRUE(manager->Pool.empty());
}

TEST_F(AudioManagerTest, AnyMusicEmitterPlaysTheMusicChannel) {
    // A music cue needs no source of its own: it only names the channel.
    engine::GameObject* cueObject = Make("cue");
    // Kind is set while the object is inactive, so the emitter first becomes active as a music
    // emitter.
    cueObject->SetActive(false);
    auto* cue = cueObject->AddComponent<SoundEmitter>();
    cue->Kind = 1;
    cueObject->SetActive(true);
    EXPECT_TRUE(cue->enabled());

    manager->SetMusicVolume(0.5f);
    manager->Play(cue, false, 0.0f);
    EXPECT_TRUE(music->IsPlaying());
    // The cue has no volume of its own here: 0.8 is what the fixture gave the music channel's
    // source, and half of it is 0.4.
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.8f * 0.5f);
    EXPECT_FALSE(Pooled(cue));
    // The restart rule is the same as for effects: with false the music carries on at 0.5 s, with
    // true it goes back to 0.
    Step(30);
    manager->Play(cue, false, 0.0f);
    EXPECT_NEAR(TimeOf(music), 0.5f, 1e-3f);
    manager->Play(cue, true, 0.0f);
    EXPECT_EQ(TimeOf(music), 0.0f);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioManagerTest, VolumesAreClampedAndScaleEachEmittersOwnVolume) {
    struct Case {
        float asked;
        float stored;
    };
    SoundEmitter* step = Effect("step", {.baseVolume = 0.5f, .loop = true});
    manager->Play(step, false, 0.0f);
    manager->PlayMusic();
    // Asked volumes are held to 0..1, so 1.7 is stored as 1 and -0.2 as 0. The order matters:
    // after the zero case both sources are silent, and 0.25 must still bring the effect to 0.125
    // and the music to 0.2. That works only if each emitter's own volume is remembered apart from
    // what its source currently sounds at.
    for (const Case c : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.25f, 0.25f}}) {
        SCOPED_TRACE(c.asked);
        manager->SetSfxVolume(c.asked);
        manager->SetMusicVolume(c.asked);
        EXPECT_EQ(manager->SfxVolume(), c.stored);
        EXPECT_EQ(manager->MusicVolume(), c.stored);
        EXPECT_FLOAT_EQ(VolumeOf(step), 0.5f * c.stored);
        EXPECT_FLOAT_EQ(VolumeOf(music), 0.8f * c.stored);
    }
}

TEST_F(AudioManagerTest, PausesTheEffectsWithTheGameAndDialoguesButNotTheMusic) {
    struct Case {
        const char* what;
        std::function<void()> pause;
        std::function<void()> resume;
        bool resumes;
    };
    const std::vector<Case> cases = {
        {"pause and reset", [] { GameEvents::RaisePauseRequested(); },
         [] { GameEvents::RaiseResetRequested(false); }, true},
        {"a dialogue", [] { GameEvents::RaiseDialogueStarted(); },
         [] { GameEvents::RaiseDialogueFinished(); }, true},
        // The restart reloads the level: its effects have no future to resume into.
        {"pause and restart", [] { GameEvents::RaisePauseRequested(); },
         [] { GameEvents::RaiseResetRequested(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Four seconds outlast the 105 steps (1.75 s) of a round, so the loop never wraps and a
        // later time is a larger number.
        SoundEmitter* hum = Effect("hum", {.length = 4.0f, .loop = true});
        manager->Play(hum, false, 0.0f);
        manager->PlayMusic();
        Step(45); // the music waits its start delay, then plays
        c.pause();
        const float heldAt = TimeOf(hum);
        const float musicAt = TimeOf(music);
        // The mute is a marker: resuming an effect clears it, so it shows whether the resume
        // reached this emitter.
        hum->SetMute(true);
        Step(30);
        EXPECT_FLOAT_EQ(TimeOf(hum), heldAt);
        EXPECT_GT(TimeOf(music), musicAt);
        c.resume();
        Step(30);
        // In the restart case the clip must not have moved on from where it was held, and the mute
        // must still be there.
        EXPECT_EQ(TimeOf(hum) > heldAt, c.resumes);
        EXPECT_EQ(hum->IsMuted(), !c.resumes);
        // Stops this round's effect and the music before the next round makes its own, so no sound
        // is carried over between cases.
        manager->StopAll();
        GameEvents::RaiseResetRequested(false);
    }
}

TEST_F(AudioManagerTest, APlayOnAwakeEffectWaitsForTheRunningDialogue) {
    // With no dialogue running, the effect starts inside Effect(), when its object is activated,
    // and joins the pool without a Play from the test.
    SoundEmitter* now = Effect("now", {.loop = true, .playOnAwake = true});
    EXPECT_TRUE(now->IsPlaying());
    EXPECT_TRUE(Pooled(now));

    auto* watcher = Make("Dialogue")->AddComponent<DialogueWatcher>();
    // The watcher is updated before each event is raised, so whoever hears the event and asks the
    // watcher gets the matching answer.
    watcher->SetInDialogue(true);
    GameEvents::RaiseDialogueStarted();
    SoundEmitter* later = Effect("later", {.loop = true, .playOnAwake = true});
    EXPECT_FALSE(later->IsPlaying());
    Step(10);
    EXPECT_FALSE(later->IsPlaying());
    watcher->SetInDialogue(false);
    GameEvents::RaiseDialogueFinished();
    EXPECT_TRUE(later->IsPlaying());
    EXPECT_TRUE(Pooled(later));
    GameEvents::RaiseDialogueFinished(); // a second end plays nothing twice
    EXPECT_EQ(std::count_if(manager->Pool.begin(), manager->Pool.end(),
                            [later](const engine::Ref<SoundEmitter>& e) { return e.get() == later; }),
              1);
}

TEST_F(AudioManagerTest, WhileDisabledNothingPlays) {
    SoundEmitter* knock = Effect("knock");
    manager->SetDisabled(true);
    manager->Play(knock, false, 0.0f);
    manager->PlayRandom(knock, {Clip("a", 1.0f)}, false, 1.0f, 0.0f);
    EXPECT_FALSE(knock->IsPlaying());
    // ResetSfx also lifts the disabling, so the next PlayRandom is heard without a call to
    // SetDisabled(false).
    manager->ResetSfx();
    EXPECT_FALSE(manager->Disabled());
    // Either clip may be picked, so the test checks only that the effect plays and that the pitch
    // of 1.5 reaches its source.
    manager->PlayRandom(knock, {Clip("a", 1.0f), Clip("b", 1.0f)}, false, 1.5f, 0.0f);
    EXPECT_TRUE(knock->IsPlaying());
    EXPECT_EQ(knock->Source()->pitch(), 1.5f);
}

} // namespace
} // namespace gloamwick
