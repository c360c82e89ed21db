// The switcher follows the hub's situations and applies the snapshot of the highest-ranked one.
#include "tests/support/TestWorld.h"

#include "engine/ProjectSettings.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/SceneManager.h"
#include "game/core/GameEvents.h"
#include "game/presentation/MixerSnapshotSwitcher.h"

#include <functional>
#include <string>
#include <vector>

namespace gloamwick {
namespace {

using engine::AudioMixer;

// One snapshot per situation, each with its own transition time so a test can tell which entry was
// applied and at what pace.
struct Situation {
    const char* name;
    // A pointer to member, so one table can both name a snapshot and reach the switcher's field
    // that must hold it.
    SnapshotEntry MixerSnapshotSwitcher::*entry;
    // The higher number wins. Cleaning and Carrying share 1, and Hiding and Interaction share 2;
    // the cases on equal rank use the first pair.
    int priority;
    float transition;
};
const Situation kSituations[] = {
    {"Default", &MixerSnapshotSwitcher::DefaultEntry, 0, 0.5f},
    {"Paused", &MixerSnapshotSwitcher::PauseEntry, 10, 0.1f},
    {"Dialogue", &MixerSnapshotSwitcher::DialogueEntry, 3, 0.3f},
    {"Camera", &MixerSnapshotSwitcher::CameraEntry, 4, 0.4f},
    {"Cleaning", &MixerSnapshotSwitcher::CleaningEntry, 1, 0.15f},
    {"Chase", &MixerSnapshotSwitcher::ChaseEntry, 5, 0.25f},
    {"Hiding", &MixerSnapshotSwitcher::HidingEntry, 2, 0.2f},
    {"Carrying", &MixerSnapshotSwitcher::CarryingEntry, 1, 0.35f},
    {"Interaction", &MixerSnapshotSwitcher::InteractionEntry, 2, 0.45f},
};

// Builds a mixer with one snapshot per situation and a switcher whose entries point at them. The
// switcher's object survives scene loads, so one fixture can run the whole table of cases, each
// begun by a load that clears the stack down to the default entry.
class MixerSnapshotSwitcherTest : public testing::TestWorld {
  protected:
    MixerSnapshotSwitcherTest() {
        engine::ProjectSettings::SetBuildScenes({});
        // The scene to load has an empty builder, so a load adds no objects and only the
        // switcher's own reaction to it is seen.
        engine::SceneManager::AddSceneToBuild("Next", [] {});
        AudioMixer::Definition d;
        d.groups.push_back({"Master", -1, 0.0f});
        // Each snapshot holds one value for the one group. The values are all equal because the
        // tests tell snapshots apart by name and transition time, not by level.
        for (const Situation& s : kSituations)
            d.snapshots.push_back({s.name, {0.0f}});
        mixer = AudioMixer::Create("Test", d);
        engine::GameObject* go = Make("Mix");
        // Kept inactive until each entry has its snapshot, time and priority, so the switcher does
        // not wake with empty entries.
        go->SetActive(false);
        switcher = go->AddComponent<MixerSnapshotSwitcher>();
        for (const Situation& s : kSituations)
            switcher->*s.entry = {mixer->FindSnapshot(s.name), s.transition, s.priority};
        go->SetActive(true);
        engine::Object::DontDestroyOnLoad(go);
        Step(); // Start subscribes
    }

    ~MixerSnapshotSwitcherTest() override { engine::ProjectSettings::SetBuildScenes(savedBuild); }

    // Reads the snapshot the mixer is heading for, so a switch shows as soon as the event is
    // raised, with no need to step through the transition.
    std::string Applied() const { return mixer->targetSnapshot()->name(); }

    // Copied before the constructor body replaces the list, and put back by the destructor.
    std::vector<engine::ProjectSettings::BuildScene> savedBuild = engine::ProjectSettings::buildScenes();
    // Held here as well, so the mixer can still be read after the switcher is destroyed.
    std::shared_ptr<AudioMixer> mixer;
    MixerSnapshotSwitcher* switcher = nullptr;
};

using Event = std::function<void()>;
const Event PauseRequested = [] { GameEvents::RaisePauseRequested(); };
// Reset and Restart raise the same event and differ only in the flag; both must end a pause.
const Event Reset = [] { GameEvents::RaiseResetRequested(false); };
const Event Restart = [] { GameEvents::RaiseResetRequested(true); };
const Event DialogueStarted = [] { GameEvents::RaiseDialogueStarted(); };
const Event DialogueFinished = [] { GameEvents::RaiseDialogueFinished(); };
const Event CameraIn = [] { GameEvents::RaiseCameraTransitionIn(); };
const Event CameraOut = [] { GameEvents::RaiseCameraTransitionOut(); };
const Event CleaningStarted = [] { GameEvents::RaiseCleaningStarted(); };
const Event CleaningStopped = [] { GameEvents::RaiseCleaningStopped(); };
const Event Hidden = [] { GameEvents::RaiseHidingChanged(true, nullptr); };
const Event Unhidden = [] { GameEvents::RaiseHidingChanged(false, nullptr); };
const Event Carrying = [] { GameEvents::RaiseCarryChanged(true); };
const Event Dropped = [] { GameEvents::RaiseCarryChanged(false); };
// Carries only a direction, one chaser more or one fewer, so the switcher has to keep the count
// itself.
const Event GuardJoins = [] { GameEvents::RaiseEnemyListChanged(true); };
const Event GuardLeaves = [] { GameEvents::RaiseEnemyListChanged(false); };
const Event UseStarts = [] { GameEvents::RaiseInteractionStarted(1); };
const Event UseEnds = [] { GameEvents::RaiseInteractionEnded(1); };
// Interaction kinds 0 and 3 must leave the mix alone; only kind 1, raised by the two events above,
// moves it.
const Event OtherUseStarts = [] { GameEvents::RaiseInteractionStarted(0); };
const Event OtherUseEnds = [] { GameEvents::RaiseInteractionEnded(3); };
const Event SceneLoad = [] { engine::SceneManager::LoadSceneImmediate("Next"); };

TEST_F(MixerSnapshotSwitcherTest, ReachesTheSnapshotOfTheHighestSituation) {
    struct Case {
        const char* what;
        std::vector<Event> events;
        const char* snapshot;
        // The time of the last snapshot applied. 0 means that none was applied after the mixer was
        // reset, since no entry in the table uses 0.
        float transition;
    };
    // Two of the less obvious cases, traced. Ending an interaction before any has started must
    // leave the count at 0, so the next start makes it 1 and applies Interaction; a count of -1
    // would only come back to 0. After a scene load the dialogue is no longer in the stack, yet
    // its end still applies the top entry again, which is why that case expects 0.5 and not 0.
    const std::vector<Case> cases = {
        {"nothing yet", {}, "Default", 0.0f},
        {"a lower situation waits below chase", {GuardJoins, DialogueStarted}, "Chase", 0.25f},
        {"popping chase applies what is below at its own pace",
         {GuardJoins, DialogueStarted, GuardLeaves},
         "Dialogue",
         0.3f},
        {"then the normal mix",
         {GuardJoins, DialogueStarted, GuardLeaves, DialogueFinished},
         "Default",
         0.5f},
        {"the chase lasts while one guard still chases",
         {GuardJoins, GuardJoins, GuardLeaves},
         "Chase",
         0.25f},
        {"and ends with the last one", {GuardJoins, GuardJoins, GuardLeaves, GuardLeaves}, "Default", 0.5f},
        {"three chasers, one leaves", {GuardJoins, GuardJoins, GuardJoins, GuardLeaves}, "Chase", 0.25f},
        {"a restart also ends the pause", {PauseRequested, Restart}, "Default", 0.5f},
        {"a reset ends the pause", {CameraIn, PauseRequested, Reset}, "Camera", 0.4f},
        {"hiding", {Hidden}, "Hiding", 0.2f},
        {"leaving the hiding spot", {Hidden, Unhidden}, "Default", 0.5f},
        {"carrying and putting down", {Carrying, Dropped}, "Default", 0.5f},
        {"the newest of equal rank wins", {CleaningStarted, Carrying}, "Carrying", 0.35f},
        {"and the older comes back", {CleaningStarted, Carrying, Dropped}, "Cleaning", 0.15f},
        {"pushing one that waits below repeats the top",
         {GuardJoins, DialogueStarted, DialogueStarted},
         "Chase",
         0.25f},
        {"the camera over hiding", {Hidden, CameraIn}, "Camera", 0.4f},
        {"back to hiding", {Hidden, CameraIn, CameraOut}, "Hiding", 0.2f},
        {"two interactions, one ends", {UseStarts, UseStarts, UseEnds}, "Interaction", 0.45f},
        {"both end", {UseStarts, UseStarts, UseEnds, UseEnds}, "Default", 0.5f},
        {"other kinds change nothing", {OtherUseStarts, OtherUseEnds}, "Default", 0.0f},
        {"an end without a start does not wrap the count", {UseEnds, UseStarts}, "Interaction", 0.45f},
        {"a scene load forgets the dialogue; its end re-applies the default",
         {DialogueStarted, SceneLoad, DialogueFinished},
         "Default",
         0.5f},
        {"a scene load forgets open interactions", {UseStarts, SceneLoad, UseStarts}, "Interaction", 0.45f},
        {"and the chasers", {GuardJoins, SceneLoad, GuardJoins, GuardLeaves}, "Default", 0.5f},
        {"the pause beats everything", {GuardJoins, CameraIn, PauseRequested}, "Paused", 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneLoad(); // a fresh start: the normal mix alone
        // Comes after the load, so that whatever the load applied is wiped too and a transition
        // time seen later can only come from the case's own events.
        mixer->ResetState();
        // The events run back to back with no frame between them, so the switcher has to act
        // inside its handlers and not in an update.
        for (const Event& e : c.events)
            e();
        EXPECT_EQ(Applied(), c.snapshot);
        EXPECT_FLOAT_EQ(mixer->transitionTime(), c.transition);
    }
}

TEST_F(MixerSnapshotSwitcherTest, TheStackStaysInPriorityOrderWithEachEntryOnce) {
    // The priorities arrive as 2, 5, 1, 3, 2, 4 on top of the default 0. The second Hidden must
    // not add a second 2, and the rest must be sorted with the highest first.
    for (const Event& e : {Hidden, GuardJoins, CleaningStarted, DialogueStarted, Hidden, CameraIn})
        e();
    std::vector<int> priorities;
    for (const SnapshotEntry* entry : switcher->Stack)
        priorities.push_back(entry->Priority);
    EXPECT_EQ(priorities, (std::vector<int>{5, 4, 3, 2, 1, 0}));
}

TEST_F(MixerSnapshotSwitcherTest, AnEntryWithoutASnapshotTakesItsPlaceButLeavesTheMix) {
    // With no snapshot to apply, the entry still has to go to the front by its priority while the
    // mixer keeps its former target. That way Unhidden finds it in the stack and takes it out as
    // usual.
    switcher->HidingEntry.Snapshot = nullptr;
    Hidden();
    EXPECT_EQ(switcher->Stack.front(), &switcher->HidingEntry);
    EXPECT_EQ(Applied(), "Default");
    Unhidden();
    EXPECT_EQ(switcher->Stack.front(), &switcher->DefaultEntry);
}

TEST_F(MixerSnapshotSwitcherTest, ADestroyedSwitcherFollowsNothing) {
    // Destroyed at once rather than at the end of a frame, so the switcher must have let go of its
    // events before the next line raises one.
    engine::Object::DestroyImmediate(switcher->gameObject());
    GuardJoins();
    SceneLoad();
    EXPECT_EQ(Applied(), "Default");
    // Had the chase still been followed, the time would now be 0.25.
    EXPECT_FLOAT_EQ(mixer->transitionTime(), 0.0f);
}

} // namespace
} // namespace gloamwick
