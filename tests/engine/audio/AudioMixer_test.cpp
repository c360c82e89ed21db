// Mixers from their content format: groups, exposed parameters and snapshots, with transitions that
// move on real time.
#include "tests/support/TestWorld.h"

#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentException.h"
#include "engine/content/Resources.h"

#include <gmock/gmock.h>

#include <cmath>

using engine::AudioMixer;
using engine::ContentException;

namespace {

// Shared by the fixture's tests, whose expected decibels come straight from these numbers. A
// snapshot lists just the groups it changes; a group it leaves out keeps its own volume. So Normal
// leaves Music at -6, Loud lifts it to 0, and Quiet sets Music to -26 and Effects to -10 while
// Steps stays at -20. Steps hangs under Effects, which makes it the group for checking that
// volumes add up along the parent chain.
constexpr const char* kMixer = R"({
  "groups": [
    {"name": "Master"},
    {"name": "Music", "parent": "Master", "volume": -6},
    {"name": "Effects", "parent": "Master"},
    {"name": "Steps", "parent": "Effects", "volume": -20}
  ],
  "exposed": {"MusicVolume": "Music", "StepsVolume": "Steps"},
  "snapshots": [
    {"name": "Loud", "volumes": {"Music": 0}},
    {"name": "Normal"},
    {"name": "Quiet", "volumes": {"Music": -26, "Effects": -10}}
  ],
  "startSnapshot": "Normal"
})";

// GoogleTest builds a new fixture object for each test, so each one starts from a freshly parsed
// mixer and no override or transition leaks from one test into the next.
class AudioMixerTest : public gloamwick::testing::TestWorld {
  protected:
    // The mixer's name, "Test", is taken from this path without folder and extension. The fixture
    // holds a shared pointer, which one test resets to find out who else keeps the mixer alive.
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Parse(kMixer, "audio/Test.mixer");

    // Reads the Music group through its exposed parameter, the way a script would. The check on
    // the return value matters: with an unknown parameter the 0.0f default could pass for the
    // volume that Loud gives Music.
    float Music() const {
        float value = 0.0f;
        EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
        return value;
    }
};

TEST_F(AudioMixerTest, ReadsGroupsSnapshotsAndTheStartSnapshot) {
    EXPECT_EQ(mixer->name(), "Test");
    EXPECT_EQ(mixer->assetPath(), "audio/Test.mixer");
    // The search matches on the whole path, not just the group's own name: Steps is found too
    // because "Effects" occurs in "Master/Effects/Steps". The parent comes before its child.
    const auto effects = mixer->FindMatchingGroups("Effects");
    // Asserted rather than expected, because the lines below index both elements.
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]->path(), "Master/Effects");
    EXPECT_EQ(effects[1]->path(), "Master/Effects/Steps");
    EXPECT_EQ(effects[1]->audioMixer(), mixer);
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 4u);

    EXPECT_EQ(mixer->targetSnapshot()->name(), "Normal");
    EXPECT_FLOAT_EQ(Music(), -6.0f); // the group's own volume: Normal does not mention it
    // Has to stop the test on failure, since the next line dereferences the result. An unknown
    // name gives a null pointer, not an exception.
    ASSERT_NE(mixer->FindSnapshot("Quiet"), nullptr);
    EXPECT_EQ(mixer->FindSnapshot("Quiet")->audioMixer(), mixer);
    EXPECT_EQ(mixer->FindSnapshot("Silent"), nullptr);
}

TEST_F(AudioMixerTest, ASnapshotOrGroupKeepsItsMixerAlive) {
    auto snapshot = mixer->FindSnapshot("Quiet");
    std::weak_ptr<AudioMixer> weak = mixer;
    // From here the local snapshot is the one owner the test still holds, so the mixer must live
    // through it.
    mixer.reset();
    ASSERT_FALSE(weak.expired());
    // Run with the fixture's pointer already gone, this shows that the snapshot can still reach
    // and drive its mixer.
    snapshot->TransitionTo(0.0f);
    snapshot.reset();
    // Expiry proves that nothing else still owns the mixer: a strong cycle between mixer and
    // snapshots, or an owner left behind by the transition, would keep the weak pointer valid.
    EXPECT_TRUE(weak.expired());
}

TEST_F(AudioMixerTest, TransitionsMoveLinearlyOnRealTimeEvenAtTimeScaleZero) {
    // Scaled time stands still at zero, so any movement seen below must come from real time.
    engine::Time::SetTimeScale(0.0f);
    mixer->FindSnapshot("Quiet")->TransitionTo(1.0f);
    // The target changes as soon as the transition begins, while the volumes are still on their
    // way.
    EXPECT_EQ(mixer->targetSnapshot()->name(), "Quiet");
    EXPECT_FLOAT_EQ(mixer->transitionTime(), 1.0f);
    Step(30);
    // Thirty frames of 1/60 s are half of the one-second transition: halfway from -6 to -26 is -16
    // dB.
    EXPECT_NEAR(Music(), -16.0f, 0.01f);
    // A new transition takes over from where the mix stands.
    mixer->FindSnapshot("Loud")->TransitionTo(0.5f);
    Step(15);
    // The second transition starts at -16, not at Quiet's -26. After 15 frames, 0.25 s of 0.5 s,
    // it is halfway to 0, at -8 dB. Starting from -26 would give -13.
    EXPECT_NEAR(Music(), -8.0f, 0.01f);
    // Goes 15 frames beyond the end, so the value must stop at the target instead of overshooting
    // it.
    Step(30);
    EXPECT_FLOAT_EQ(Music(), 0.0f);
}

TEST_F(AudioMixerTest, ATransitionOfNoTimeIsImmediate) {
    // No Step follows, so the volume has to change inside the call and not on the next frame.
    mixer->FindSnapshot("Quiet")->TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(Music(), -26.0f);
}

TEST_F(AudioMixerTest, AnExposedParameterSetByScriptNoLongerFollowsSnapshots) {
    // From now on the parameter holds the script's value; the move to Quiet, which would put Music
    // at -26, must leave it at -3.
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -3.0f));
    mixer->FindSnapshot("Quiet")->TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(Music(), -3.0f);
    // A volume below the floor is clamped to -80 dB and the call still succeeds, whereas the
    // parser refuses such a value in a mixer file.
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -500.0f));
    EXPECT_FLOAT_EQ(Music(), -80.0f);

    float unused = 0.0f;
    // An unknown parameter is reported through the return value alone, in both directions.
    EXPECT_FALSE(mixer->SetFloat("Nope", 1.0f));
    EXPECT_FALSE(mixer->GetFloat("Nope", unused));
}

TEST_F(AudioMixerTest, ASourceIsHeardThroughItsGroupAndTheGroupsAboveIt) {
    auto steps = mixer->FindMatchingGroups("Steps").at(0);
    auto* source = Make("feet")->AddComponent<engine::AudioSource>();
    // One second of mono sound. The test never steps the clock, so the source is still playing at
    // each reading.
    source->SetClip(engine::AudioClip::Create("step", 22050, 1, 22050));
    source->SetOutputAudioMixerGroup(steps);
    source->SetVolume(0.5f);
    source->Play();

    // Asks for a new mix on each call, so that it sees the change made just before. at(0) throws
    // if the source is not among the voices, which fails the test.
    const auto volumeHeard = [] { return engine::AudioSystem::CurrentMix().voices.at(0).volume; };
    // Decibels add up along the path and then become a factor on the source's volume: Master 0,
    // Effects 0 and Steps -20 give 0.1, so 0.5 is heard as 0.05.
    EXPECT_NEAR(volumeHeard(), 0.5f * std::pow(10.0f, -20.0f / 20.0f), 1e-5f);
    mixer->FindSnapshot("Quiet")->TransitionTo(0.0f); // Effects at -10 dB, Steps keeps -20 dB
    // Effects at -10 and Steps at -20 make -30 dB, a factor of about 0.0316, so about 0.0158 is
    // heard.
    EXPECT_NEAR(volumeHeard(), 0.5f * std::pow(10.0f, -30.0f / 20.0f), 1e-5f);
    mixer->SetFloat("StepsVolume", -80.0f);
    // Compared exactly, because -80 dB counts as silence. Plain conversion of the -90 dB total
    // would leave about 0.000016.
    EXPECT_EQ(volumeHeard(), 0.0f);
}

TEST_F(AudioMixerTest, AnEngineResetPutsTheMixerBackAsAuthored) {
    // Both kinds of change are made so that both must be undone: a surviving override would read 0
    // below, a surviving snapshot -26.
    mixer->SetFloat("MusicVolume", 0.0f);
    mixer->FindSnapshot("Quiet")->TransitionTo(0.0f);
    // The mixer object itself outlives the reset; the same pointer is used afterwards.
    engine::Engine::Reset();
    EXPECT_EQ(mixer->targetSnapshot()->name(), "Normal");
    EXPECT_FLOAT_EQ(Music(), -6.0f);
}

TEST(AudioMixerReader, RefusesBrokenMixersNamingFileAndPlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each text breaks one rule, so its message can be pinned to one place, written as a path such
    // as groups[1].parent with indices from zero. Among the rules: the first group is the master
    // and takes no parent, each later group needs one, volumes lie within -80 to 20 dB, and a
    // repeated JSON member is refused instead of one value silently winning.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "the mixer must be a JSON object"},
        {R"({"groups": [], "snapshots": [{"name": "A"}]})", "groups: must be a non-empty array"},
        {R"({"groups": [{"name": "M"}]})", "snapshots: must be a non-empty array"},
        {R"({"groups": [{"name": "M"}], "snapshots": [{"name": "A"}], "extra": 1})", "unknown key \"extra\""},
        {R"({"groups": [{"name": "M", "colour": 1}], "snapshots": [{"name": "A"}]})",
         "groups[0]: unknown key"},
        {R"({"groups": [{"volume": 0}], "snapshots": [{"name": "A"}]})", "groups[0]: has no \"name\""},
        {R"({"groups": [{"name": ""}], "snapshots": [{"name": "A"}]})", "groups[0].name: must not be empty"},
        {R"({"groups": [{"name": 4}], "snapshots": [{"name": "A"}]})", "groups[0].name: must be a string"},
        {R"({"groups": [{"name": "M", "parent": "M"}], "snapshots": [{"name": "A"}]})",
         "groups[0].parent: the first group is the master"},
        {R"({"groups": [{"name": "M"}, {"name": "X"}], "snapshots": [{"name": "A"}]})",
         "groups[1]: has no \"parent\""},
        {R"({"groups": [{"name": "M"}, {"name": "X", "parent": "Y"}], "snapshots": [{"name": "A"}]})",
         "groups[1].parent: no group is named \"Y\""},
        {R"({"groups": [{"name": "M"}, {"name": "M", "parent": "M"}], "snapshots": [{"name": "A"}]})",
         "groups[1].name: the group \"M\" is named twice"},
        {R"({"groups": [{"name": "M/N"}], "snapshots": [{"name": "A"}]})", "must not contain '/'"},
        {R"({"groups": [{"name": "M", "volume": 30}], "snapshots": [{"name": "A"}]})",
         "groups[0].volume: the volume 30 dB is outside -80 to 20 dB"},
        {R"({"groups": [{"name": "M", "volume": "loud"}], "snapshots": [{"name": "A"}]})",
         "groups[0].volume: must be a number of decibels"},
        {R"({"groups": [{"name": "M"}], "snapshots": [{"name": "A"}, {"name": "A"}]})",
         "snapshots[1].name: the snapshot \"A\" is named twice"},
        {R"({"groups": [{"name": "M"}], "snapshots": [{"name": "A", "volumes": {"Q": 0}}]})",
         "snapshots[0].volumes.Q: no group is named \"Q\""},
        {R"({"groups": [{"name": "M"}], "snapshots": [{"name": "A", "volumes": {"M": -99}}]})",
         "snapshots[0].volumes.M: the volume -99 dB"},
        {R"({"groups": [{"name": "M"}], "snapshots": [{"name": "A", "volumes": []}]})",
         "snapshots[0].volumes: must be an object"},
        {R"({"groups": [{"name": "M"}], "exposed": {"V": "Q"}, "snapshots": [{"name": "A"}]})",
         "exposed.V: no group is named \"Q\""},
        {R"({"groups": [{"name": "M"}], "snapshots": [{"name": "A"}], "startSnapshot": "B"})",
         "startSnapshot: no snapshot is named \"B\""},
        {R"({"groups": [{"name": "M", "name": "N"}], "snapshots": [{"name": "A"}]})",
         "groups[0].name: the member 'name' is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            AudioMixer::Parse(c.json, "audio/Broken.mixer");
            // Reached when Parse returns normally. An exception of another type is not caught
            // here, and GoogleTest reports it as a failure.
            ADD_FAILURE() << "read without complaint";
        } catch (const ContentException& e) {
            EXPECT_THAT(e.what(), ::testing::StartsWith("audio/Broken.mixer: "));
            // Just a part of the message is compared, so a row need not repeat the full wording.
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
        }
    }
}

// The game's own mixer reads, and has a snapshot for every situation the game mixes for.
TEST_F(AudioMixerTest, TheGamesMixerLoadsThroughResources) {
    // Hides the fixture's mixer of the same name. The path is given without an extension, while
    // assetPath reports it with ".mixer".
    const auto mixer = engine::Resources::Load<AudioMixer>("audio/Gloamwick");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->assetPath(), "audio/Gloamwick.mixer");
    for (const char* name : {"Default", "Paused", "Dialogue", "Camera", "Cleaning", "Chase", "Hiding",
                             "Carrying", "Interaction"})
        EXPECT_NE(mixer->FindSnapshot(name), nullptr) << name;
    EXPECT_EQ(mixer->targetSnapshot()->name(), "Default");
}

} // namespace
