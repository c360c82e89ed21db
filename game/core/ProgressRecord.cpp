/*
 * Sets up a new player's record, changes its levels and items, and takes over the values of a
 * loaded one. VisitFields names the data for both writing and reading, and Apply copies the same
 * data from the record that was read. The methods for a single entry clamp their index, while
 * those that run over a whole array start at 1 and leave the first level and item 0 as they are.
 */
#include "game/core/ProgressRecord.h"

#include "engine/content/SceneManager.h"

#include <algorithm>

namespace gloamwick {

namespace {

// The story levels a new record shows as cleaned already.
constexpr int kPresetMarks[] = {0, 1, 7, 12, 18, 19};

} // namespace

// MakeBlank builds its record here too, so these values are also what remains wherever a stored
// array is too short.
ProgressRecord::ProgressRecord() {
    FileName = "progress.dat";
    EncodeFile = true;
    Levels[0].Unlocked = true;
    for (const int entry : kPresetMarks)
        Levels[entry].CleanMark = LevelProgress::FullCleanMark;
    ItemUnlocked[0] = true;
}

std::unique_ptr<SaveRecord> ProgressRecord::MakeBlank() const {
    return std::make_unique<ProgressRecord>();
}

// With 20 scenes in the build the last entry is 14, so index 17 becomes 14. 40 scenes would give
// 34, held to 29; 4 scenes would give -2, held to 0, as std::clamp needs an upper bound no lower
// than its lower one.
int ProgressRecord::ClampToGameplayEntries(int index) {
    // A build with fewer scenes than the layout needs still clamps into the record.
    const int last = std::clamp(engine::SceneManager::sceneCountInBuildSettings() - 6, 0, LevelEntries - 1);
    return std::clamp(index, 0, last);
}

void ProgressRecord::UnlockLevel(int index) {
    Levels[ClampToGameplayEntries(index)].Unlocked = true;
}

// Clamps to the record's 30 entries whatever the build holds, unlike UnlockLevel.
bool ProgressRecord::IsLevelUnlocked(int index) const {
    return Levels[std::clamp(index, 0, LevelEntries - 1)].Unlocked;
}

void ProgressRecord::SetFlag(int index) {
    ItemUnlocked[std::clamp(index, 0, ItemCount - 1)] = true;
}

bool ProgressRecord::GetFlag(int index) const {
    return ItemUnlocked[std::clamp(index, 0, ItemCount - 1)];
}

void ProgressRecord::UnlockAllLevels() {
    for (int i = 1; i < LevelEntries; ++i)
        Levels[i].Unlocked = true;
}

void ProgressRecord::ClearAllFlags() {
    for (int i = 1; i < ItemCount; ++i)
        ItemUnlocked[i] = false;
}

void ProgressRecord::UnlockAllAndClearFlags() {
    UnlockAllLevels();
    ClearAllFlags();
}

// Completed and the best results stay; only the unlocking and the clean mark go.
void ProgressRecord::LockAllLevels() {
    for (int i = 1; i < LevelEntries; ++i) {
        Levels[i].Unlocked = false;
        Levels[i].CleanMark = 0;
    }
}

void ProgressRecord::ResetLevels() {
    LockAllLevels();
}

// `end` is exclusive: 3 and 6 open entries 3, 4 and 5. A negative index becomes huge in the cast,
// so at() throws for it too; entries handled before a throw stay changed.
void ProgressRecord::UnlockRange(int first, int end) {
    for (int i = first; i < end; ++i) {
        LevelProgress& level = Levels.at(static_cast<std::size_t>(i));
        // An open level keeps its clean mark; only a newly opened one loses it, a preset mark
        // included.
        if (level.Unlocked) continue;
        level.Unlocked = true;
        level.CleanMark = 0;
    }
}

void ProgressRecord::SetAllFlags() {
    for (int i = 1; i < ItemCount; ++i)
        ItemUnlocked[i] = true;
}

void ProgressRecord::ClearFlagRange(int first, int end) {
    for (int i = first; i < end; ++i)
        ItemUnlocked.at(static_cast<std::size_t>(i)) = false;
}

void ProgressRecord::Apply(SaveRecord* loaded) {
    if (loaded != nullptr) {
        // The cast to a reference throws before anything in this record has changed.
        auto& stored = dynamic_cast<ProgressRecord&>(*loaded);
        stored.Validate();
        // Moved, as a unique_ptr cannot be copied; the loaded record is left without options.
        Settings = std::move(stored.Settings);
        // A new data field needs a line here as well as in VisitFields, or it is saved but lost on
        // loading.
        Levels = stored.Levels;
        ItemUnlocked = stored.ItemUnlocked;
        NightCompletions = stored.NightCompletions;
        DayCompletions = stored.DayCompletions;
        NamedGuardCount = stored.NamedGuardCount;
        CameraMinutes = stored.CameraMinutes;
        ActorDialogues1 = stored.ActorDialogues1;
        ActorDialogues2 = stored.ActorDialogues2;
        ActorDialogues3 = stored.ActorDialogues3;
        ActorDialogues4 = stored.ActorDialogues4;
        DeliveredObjects = stored.DeliveredObjects;
        ModeFinished = stored.ModeFinished;
        NewLevelUnlocked = stored.NewLevelUnlocked;
        NewItemUnlocked = stored.NewItemUnlocked;
    }
    AfterApply();
    IsLoaded = true;
}

void ProgressRecord::VisitFields(engine::FieldVisitor& visitor) {
    // The visitor is given a reference to the options, so an object has to exist first.
    if (Settings == nullptr) Settings = std::make_unique<SettingsRecord>();
    visitor.Field("Settings", *Settings);
    visitor.Field("Levels", Levels);
    visitor.Field("ItemUnlocked", ItemUnlocked);
    visitor.Field("NightCompletions", NightCompletions);
    visitor.Field("DayCompletions", DayCompletions);
    visitor.Field("NamedGuardCount", NamedGuardCount);
    visitor.Field("CameraMinutes", CameraMinutes);
    visitor.Field("ActorDialogues1", ActorDialogues1);
    visitor.Field("ActorDialogues2", ActorDialogues2);
    visitor.Field("ActorDialogues3", ActorDialogues3);
    visitor.Field("ActorDialogues4", ActorDialogues4);
    visitor.Field("DeliveredObjects", DeliveredObjects);
    visitor.Field("ModeFinished", ModeFinished);
    visitor.Field("NewLevelUnlocked", NewLevelUnlocked);
    visitor.Field("NewItemUnlocked", NewItemUnlocked);
}

} // namespace gloamwick
