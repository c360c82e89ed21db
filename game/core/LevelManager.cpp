/*
 * Keeps the player's progress record: loads it, changes it as levels, items, modes and counters
 * advance, reports the matching achievements and saves it. StartLoading runs a coroutine that
 * fills the record, then the settings, and only then sets Ready and raises DataLoaded. The methods
 * that change progress reach the record through Record, which throws while there is none.
 * CompleteLevel saves by itself; the marks, unlocks and counters of the other methods stay in
 * memory until the next Save, which stores a copy of the current settings with them.
 */
#include "game/core/LevelManager.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/Ref.h"
#include "engine/Serialization.h"
#include "engine/content/PlayerPrefs.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/IAchievementReporter.h"
#include "game/core/IDayNightClock.h"
#include "game/core/ILevelResult.h"
#include "game/core/PersistentService.h"
#include "game/core/SceneIndex.h"
#include "game/core/Settings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

namespace gloamwick {

GLOAMWICK_CLASS(LevelManager, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Save);
    GLOAMWICK_METHOD(SaveHandler);
    GLOAMWICK_METHOD(EnsureSaveDirectory);
}

namespace {

constexpr float kComplete = 1.0f;
// Entries 0 to 19 of Levels are the story levels and the extra ones start at 20, so this and
// kFirstExtraEntry must move together.
constexpr int kStoryLevels = 20;
constexpr int kFirstExtraEntry = 20;
constexpr int kDialogueGoal = 15;

// Counts stop at the largest number rather than wrap (an edited save can hold anything).
int Increment(std::int32_t& counter) {
    if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
    return counter;
}

// Whole minutes as a count; a stored total that is not a number, or beyond any count, is kept in range.
int WholeMinutes(float minutes) {
    // Written as a negation so that NaN, which fails every comparison, gives 0 like zero and
    // negative totals do. The limit below is the last float under 2^31; the next one up would not
    // fit an int. Otherwise 12.9 gives 12.
    if (!(minutes > 0.0f)) return 0;
    if (minutes >= 2147483520.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(std::floor(minutes));
}

IAchievementReporter& Achievements() {
    return RequiredService<IAchievementReporter>("platform services");
}

bool AllItemsFound(const ProgressRecord& record) {
    // Starts at 1: item 0 does not count towards the full set.
    for (int item = 1; item < ProgressRecord::ItemCount; ++item)
        if (!record.ItemUnlocked[item]) return false;
    return true;
}

bool AllExtraLevelsUnlocked(const ProgressRecord& record) {
    for (int entry = kFirstExtraEntry; entry < ProgressRecord::LevelEntries; ++entry)
        if (!record.Levels[entry].Unlocked) return false;
    return true;
}

int CurrentMode() {
    GameManager* controller = GameManager::Instance();
    if (controller == nullptr) throw engine::NullReferenceException("LevelManager: no GameManager");
    return controller->Mode;
}

// The result of the mode in force: a time in milliseconds or a delivery count.
int CurrentModeResult() {
    // Call CurrentMode first: it throws when there is no GameManager, and this line relies on that
    // check.
    ILevelResult* result = GameManager::Instance()->CurrentMode.get();
    if (result == nullptr) throw engine::NullReferenceException("LevelManager: no game mode component");
    return result->GetTimeMs();
}

// Progress is null until LoadRoutine creates the record; a call before that gets a named exception
// instead of a null dereference.
ProgressRecord& Record(const std::unique_ptr<ProgressRecord>& progress) {
    if (progress == nullptr)
        throw engine::NullReferenceException("LevelManager: the progress record has not been loaded yet");
    return *progress;
}

} // namespace

void LevelManager::OnEnable() {
    GameEvents::add_ProgressCompleted({this, &LevelManager::MarkLevelCleaned});
}

void LevelManager::OnDisable() {
    GameEvents::remove_ProgressCompleted({this, &LevelManager::MarkLevelCleaned});
}

void LevelManager::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("CameraMinutesGoal", CameraMinutesGoal);
    visitor.Field("DeliveryGoal", DeliveryGoal);
}

void LevelManager::StartLoading() {
    // Once loading has begun the record in memory is the newest: reading the store again would drop
    // the marks, counters and items not saved yet.
    if (Ready || loading_) return;
    loading_ = true;
    StartCoroutine(LoadRoutine());
}

engine::Coroutine LevelManager::LoadRoutine() {
    Progress = std::make_unique<ProgressRecord>();
    Progress->Load();
    while (!Progress->IsLoaded)
        co_await engine::NextFrame{};
    engine::Ref<Settings> settings = &RequiredService<Settings>("Settings");
    settings->Initialize();
    while (!settings->Current.IsLoaded)
        co_await engine::NextFrame{};
    // Ready is set before loading_ drops, so StartLoading's guard has no gap, and before the
    // event, so handlers of DataLoaded already see it true.
    Ready = true;
    loading_ = false;
    GameEvents::RaiseDataLoaded();
}

LevelProgress& LevelManager::CurrentEntry() {
    // Build indexes start one above the entries: scene 3 uses Levels[2].
    return Record(Progress).Levels[ProgressRecord::ClampToGameplayEntries(SceneIndex::Current() - 1)];
}

void LevelManager::CompleteLevel() {
    // An interstitial scene has nothing to complete, but progress made so far is still saved.
    if (SceneIndex::IsInterstitial()) {
        Save();
        return;
    }
    ProgressRecord& record = Record(Progress);
    const int buildIndex = SceneIndex::Current();
    LevelProgress& entry = CurrentEntry();
    const int mode = CurrentMode();
    // Everything that can fail is read before the record changes: a missing service leaves no
    // half-done completion for the next save to store.
    const int timeMs = mode < 1 ? 0 : CurrentModeResult();
    const bool daytime = RequiredService<IDayNightClock>("DayNightClock").IsDaytime();
    IAchievementReporter& achievements = Achievements();
    RequiredService<Settings>("Settings");
    entry.Completed = true;
    // The current level's entry is buildIndex - 1, so buildIndex itself is the next one: scene 3
    // opens entry 3, scene 19 opens entry 19, the last story level. The record's own UnlockLevel
    // is used because this class's version would also report achievement 6 and set
    // NewLevelUnlocked.
    if (mode < 1) {
        // The next story level opens; finishing the last one, or any scene after it, opens nothing here.
        if (buildIndex <= kStoryLevels - 1) record.UnlockLevel(buildIndex);
    } else {
        entry.RecordResult(mode, timeMs);
    }
    // The counters keep rising past the goal of 20.
    if (daytime)
        achievements.ReportSteps(1, Increment(record.DayCompletions), 20, 16);
    else
        achievements.ReportSteps(0, Increment(record.NightCompletions), 20, 15);
    // Comes last so that the result, the unlock and the counter go into the same save.
    Save();
}

void LevelManager::Save() {
    ProgressRecord& record = Record(Progress);
    const Settings& settings = RequiredService<Settings>("Settings");
    record.Settings = std::make_unique<SettingsRecord>(settings.Current);
    engine::Debug::Log(std::string("LevelManager: saving; options validated: ") +
                       (record.Settings->Validated ? "true" : "false"));
    record.Save();
    // A store that cannot be written keeps the record in memory and the next save tries again; the
    // player is told once, until a save gets through.
    const bool unsaved = engine::PlayerPrefs::HasUnsavedChanges();
    // If saves fail, fail, succeed and fail again, the event is raised at the first and the
    // fourth.
    if (unsaved && !toldUnsaved_) GameEvents::RaiseSaveFailed();
    toldUnsaved_ = unsaved;
}

void LevelManager::MarkLevelCleaned() {
    // Clean marks belong to story mode; the other modes leave them alone.
    if (CurrentMode() > 0) return;
    ProgressRecord& record = Record(Progress);
    CurrentEntry().CleanMark = LevelProgress::FullCleanMark;
    const bool allClean = std::all_of(
        record.Levels.begin(), record.Levels.begin() + kStoryLevels,
        [](const LevelProgress& level) { return level.CleanMark == LevelProgress::FullCleanMark; });
    if (allClean) Achievements().ReportAchievement(5, kComplete);
}

void LevelManager::UnlockLevel(int entry) {
    ProgressRecord& record = Record(Progress);
    // Asking for the service before touching the record means that a missing one leaves the unlock
    // undone.
    Achievements().ReportAchievement(6, kComplete);
    record.UnlockLevel(entry);
    record.NewLevelUnlocked = true;
    // Checked after this entry is open. SetFlag makes the same check, so achievement 7 is reported
    // whichever comes last, the level or the item.
    if (AllExtraLevelsUnlocked(record) && AllItemsFound(record))
        Achievements().ReportAchievement(7, kComplete);
}

void LevelManager::SetFlag(int item) {
    ProgressRecord& record = Record(Progress);
    Achievements().ReportAchievement(6, kComplete);
    record.SetFlag(item);
    record.NewItemUnlocked = true;
    // All items alone earn achievement 3; achievement 7 needs every extra level as well.
    if (AllItemsFound(record)) {
        Achievements().ReportAchievement(3, kComplete);
        if (AllExtraLevelsUnlocked(record)) Achievements().ReportAchievement(7, kComplete);
    }
}

void LevelManager::MarkFirstTime(int mode) {
    ProgressRecord& record = Record(Progress);
    // Mode 1 uses slot 0; the clamp keeps any number inside the array.
    bool& finished = record.ModeFinished[std::clamp(mode - 1, 0, ProgressRecord::ModeCount - 1)];
    if (finished) return;
    Achievements().ReportAchievement(10, kComplete);
    // Set before the check below, so that the last mode to be finished counts towards achievement
    // 11.
    finished = true;
    if (std::all_of(record.ModeFinished.begin(), record.ModeFinished.end(), [](bool done) { return done; }))
        Achievements().ReportAchievement(11, kComplete);
}

void LevelManager::AddTotal(float minutes) {
    ProgressRecord& record = Record(Progress);
    // The fraction is kept in the record and only the report is rounded down: three calls with 0.4
    // add up to about 1.2 and report 1, where rounding each call would report 0.
    record.CameraMinutes += minutes;
    Achievements().ReportSteps(2, WholeMinutes(record.CameraMinutes), CameraMinutesGoal, 18);
}

void LevelManager::AddCount(int goal) {
    ProgressRecord& record = Record(Progress);
    Achievements().ReportSteps(3, Increment(record.NamedGuardCount), goal, 19);
}

void LevelManager::AddDelivery() {
    ProgressRecord& record = Record(Progress);
    Achievements().ReportSteps(8, Increment(record.DeliveredObjects), DeliveryGoal, 27);
}

void LevelManager::RecordDialogueActor(const std::string& actorName) {
    ProgressRecord& record = Record(Progress);
    // By actor text 2 to 5: the counter and its counter kind (the achievement is kind + 19).
    struct Counted {
        std::int32_t* counter;
        int kind;
    };
    const Counted counted[] = {{&record.ActorDialogues4, 7},
                               {&record.ActorDialogues1, 4},
                               {&record.ActorDialogues2, 5},
                               {&record.ActorDialogues3, 6}};
    // The first text found anywhere in the name decides, so the order of DialogueActors matters. A
    // match on text 0 counts nothing; text i uses row i - 1 of the table, so text 1 raises
    // ActorDialogues4 with kind 7 and achievement 26.
    for (std::size_t i = 0; i < DialogueActors.size(); ++i) {
        if (actorName.find(DialogueActors[i]) == std::string::npos) continue;
        if (i == 0) return;
        const Counted& c = counted[i - 1];
        Achievements().ReportSteps(c.kind, Increment(*c.counter), kDialogueGoal, c.kind + 19);
        return;
    }
}

void LevelManager::EnsureSaveDirectory() {
    // Before loading, a temporary record supplies the path, so this works without Progress.
    const std::filesystem::path file =
        Progress != nullptr ? Progress->FilePath() : ProgressRecord().FilePath();
    std::error_code ec;
    // With the error code, create_directories reports a failure instead of throwing, and a folder
    // that already exists is no error. A bare file name has no folder to make.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        engine::Debug::LogError("LevelManager: cannot make the save folder " + file.parent_path().string() +
                                ": " + ec.message());
}

} // namespace gloamwick
