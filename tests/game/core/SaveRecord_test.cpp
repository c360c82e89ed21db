// The saved records themselves: the stored format of a new record, the round trip of every field, the
// options' validation, results, the clamped and the bulk operations, the file road and the wrappers.
#include "tests/game/core/SaveTestWorld.h"

#include "engine/content/Convert.h"
#include "engine/content/JsonUtility.h"
#include "game/core/JsonDictionaryWrapper.h"
#include "game/core/JsonListWrapper.h"
#include "game/core/ProgressRecord.h"

#include <fstream>
#include <stdexcept>

using namespace gloamwick;
using gloamwick::testing::SaveWorld;

namespace {

// Opened as binary so that line ends arrive unchanged; those at the end are then cut, because the
// stored JSON has none. A missing file gives an empty text, and the comparison fails on it.
std::string Golden(const char* name) {
    std::ifstream in(std::string(GLOAMWICK_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// A record with a value of its own in every data field.
void FillEveryField(ProgressRecord& record) {
    record.Settings = std::make_unique<SettingsRecord>();
    record.Settings->Language = 6;
    record.Settings->SfxVolume = 0.25f;
    record.Settings->MusicVolume = 0.5f;
    record.Settings->UseDeviceClock = false;
    record.Settings->ChaseOption = true;
    record.Settings->Validated = true;
    record.Settings->SelectedItem = 4;
    record.Settings->SpareValue = 77;
    for (int i = 0; i < ProgressRecord::LevelEntries; ++i) {
        LevelProgress& level = record.Levels[i];
        // The patterns repeat after 2, 3 and 5 entries, so flags swapped between fields or
        // neighbouring entries would show in the text.
        level.Unlocked = i % 2 == 0;
        level.CleanMark = i % 3 == 0 ? 100 : 0;
        level.Completed = i % 5 == 0;
        // Each slot gets a number of its own: with 20 modes m stays below 1000, and slot 19 of
        // entry 29 holds 29019.
        for (int m = 0; m < LevelProgress::ModeCount; ++m)
            level.Results[m] = i * 1000 + m;
    }
    for (int i = 0; i < ProgressRecord::ItemCount; ++i)
        record.ItemUnlocked[i] = i % 2 == 1;
    for (int i = 0; i < ProgressRecord::ModeCount; ++i)
        record.ModeFinished[i] = i % 3 == 0;
    record.NightCompletions = 1;
    record.DayCompletions = 2;
    record.NamedGuardCount = 3;
    record.CameraMinutes = 4.5f;
    record.ActorDialogues1 = 5;
    record.ActorDialogues2 = 6;
    record.ActorDialogues3 = 7;
    record.ActorDialogues4 = 8;
    record.DeliveredObjects = 9;
    record.NewLevelUnlocked = true;
    record.NewItemUnlocked = true;
}

class Records : public SaveWorld {};

} // namespace

TEST_F(Records, ANewRecordIsStoredAsTheCompactJsonOfItsFieldsInOrder) {
    ProgressRecord record;
    // Fixes names, order and defaults at once: renaming, moving or adding a stored field changes
    // the text and fails here.
    EXPECT_EQ(record.ToJson(), Golden("new_progress_record.json"));
    EXPECT_FALSE(record.IsLoaded);
    // This flag decides the file form: progress is written as Base64, options as plain JSON.
    EXPECT_TRUE(record.EncodeFile);
    EXPECT_FALSE(SettingsRecord().EncodeFile);
}

TEST_F(Records, EveryDataFieldComesBackFromTheStore) {
    ProgressRecord saved;
    FillEveryField(saved);
    saved.SaveToPrefs();
    const std::string text = Stored();

    // The restart stands for a new run: the fresh record can draw only on what SaveToPrefs stored.
    Restart();
    ProgressRecord loaded;
    loaded.Load();
    EXPECT_TRUE(loaded.IsLoaded);
    EXPECT_EQ(loaded.ToJson(), text);
    // Comparing the JSON would not notice a field that ToJson leaves out, so two values are read
    // directly as well.
    EXPECT_EQ(loaded.Levels[29].Results[19], 29019);
    EXPECT_EQ(loaded.Settings->SpareValue, 77);
}

TEST_F(Records, ValidationClampsTheLanguageIntoTheLanguagesThereAre) {
    // Validate asks the language service how many languages there are, so the game has to be
    // booted.
    Boot();
    SettingsRecord stored;
    stored.Language = 57;
    stored.Validate();
    // The highest index is the count less one: 57 falls to 8 with nine languages, and -4 rises to
    // 0.
    EXPECT_EQ(stored.Language, 8);
    stored.Language = -4;
    stored.Validate();
    EXPECT_EQ(stored.Language, 0);

    Languages().count = 0; // a language service with an empty table still gives a language
    stored.Language = 5;
    stored.Validate();
    EXPECT_EQ(stored.Language, 0);
    EXPECT_TRUE(stored.Validated);
}

TEST_F(Records, OptionsDifferOnlyInWhatThePlayerConfirms) {
    SettingsRecord a;
    SettingsRecord b;
    b.Language = 4;
    b.SpareValue = 9;
    EXPECT_FALSE(a.Differs(b)) << "language and spare value are not compared";
    const std::vector<std::function<void(SettingsRecord&)>> changes = {
        [](SettingsRecord& r) { r.SfxVolume = 0.9f; },       [](SettingsRecord& r) { r.MusicVolume = 0.0f; },
        [](SettingsRecord& r) { r.UseDeviceClock = false; }, [](SettingsRecord& r) { r.ChaseOption = true; },
        [](SettingsRecord& r) { r.Validated = true; },       [](SettingsRecord& r) { r.SelectedItem = 1; },
    };
    // Each change is tried alone on a new record, so a field missing from the comparison fails
    // under its own number.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SettingsRecord changed;
        changes[i](changed);
        EXPECT_TRUE(changed.Differs(a)) << "change " << i;
    }
    // Copying also carries the two fields that Differs skips: they return to the defaults 1 and 0.
    b.CopyFrom(SettingsRecord());
    EXPECT_EQ(b.Language, 1);
    EXPECT_EQ(b.SpareValue, 0);
}

TEST_F(Records, ResultsKeepTheBetterOnePerMode) {
    struct Case {
        int mode, stored, value;
        bool taken;
    };
    // A tie is never taken. -1 marks an empty slot and needs its own test for times, since 99999
    // is not below -1 and a plain comparison would refuse a first result.
    const Case cases[] = {
        {13, 50, 50, false},     {13, 50, 51, true},       {13, 50, 49, false}, // counts: higher is better
        {3, 40000, 39999, true}, {3, 40000, 40000, false}, {3, 40000, 40001, false},
        {3, -1, 99999, true}, // nothing stored yet
    };
    for (const Case& c : cases) {
        LevelProgress level;
        level.Results[c.mode - 1] = c.stored;
        EXPECT_EQ(level.RecordResult(c.mode, c.value), c.taken)
            << "mode " << c.mode << " stored " << c.stored << " value " << c.value;
        EXPECT_EQ(level.GetResult(c.mode), c.taken ? c.value : c.stored);
    }
    LevelProgress level;
    level.RecordResult(0, 7);
    EXPECT_EQ(level.Results[0], 7) << "mode 0 clamps to the first slot";
    // Mode 99 clamps to mode 20, whose slot is still empty, so the -1 is its content and not an
    // error sign.
    EXPECT_EQ(level.GetResult(99), -1);
}

TEST_F(Records, IndicesAreClampedIntoTheArrays) {
    ProgressRecord record;
    record.Levels[29].Unlocked = true;
    EXPECT_TRUE(record.IsLevelUnlocked(45)) << "entry 29";
    EXPECT_TRUE(record.GetFlag(-3)) << "item 0";
    // 40 falls to 10, the last of the eleven items.
    record.SetFlag(40);
    EXPECT_TRUE(record.ItemUnlocked[10]);
    record.UnlockLevel(99); // the build has 35 scenes: gameplay entries 0 to 29
    EXPECT_TRUE(record.Levels[29].Unlocked);

    // With fewer scenes in the build the last gameplay entry moves down.
    engine::ProjectSettings::SetBuildScenes({});
    for (int i = 0; i < 10; ++i)
        engine::SceneManager::AddSceneToBuild("S" + std::to_string(i), [] {});
    ProgressRecord small;
    small.UnlockLevel(12);
    EXPECT_TRUE(small.Levels[4].Unlocked);
    EXPECT_FALSE(small.Levels[12].Unlocked);
}

TEST_F(Records, BulkOperationsLeaveTheFirstEntryAndItemAlone) {
    ProgressRecord record;
    record.SetAllFlags();
    // Item 0 is set against each operation in turn, false before setting and true before clearing,
    // so a loop that began at 0 would show.
    record.ItemUnlocked[0] = false;
    record.SetAllFlags();
    EXPECT_FALSE(record.ItemUnlocked[0]);
    EXPECT_TRUE(record.ItemUnlocked[10]);
    record.ItemUnlocked[0] = true;
    record.ClearAllFlags();
    EXPECT_TRUE(record.ItemUnlocked[0]);
    EXPECT_FALSE(record.ItemUnlocked[1]);

    // Entry 3 is still locked and entry 4 already open, both marked 100. Opening 3 to 5 resets the
    // mark only where the level was locked.
    record.Levels[4].Unlocked = true;
    record.Levels[4].CleanMark = 100;
    record.Levels[3].CleanMark = 100;
    record.UnlockRange(3, 6);
    EXPECT_TRUE(record.Levels[3].Unlocked && record.Levels[5].Unlocked);
    EXPECT_EQ(record.Levels[3].CleanMark, 0);
    EXPECT_EQ(record.Levels[4].CleanMark, 100) << "already unlocked: unchanged";

    record.LockAllLevels();
    EXPECT_TRUE(record.Levels[0].Unlocked);
    EXPECT_EQ(record.Levels[0].CleanMark, 100);
    EXPECT_FALSE(record.Levels[4].Unlocked);
    // Entry 7 starts at 100 in a new record, so 0 proves that locking clears marks as well.
    EXPECT_EQ(record.Levels[7].CleanMark, 0);

    // Ranges are not clamped: one outside the array is refused before it writes past it.
    EXPECT_THROW(record.UnlockRange(28, 31), std::out_of_range);
    EXPECT_THROW(record.ClearFlagRange(-1, 2), std::out_of_range);
    record.ClearFlagRange(5, 5);
}

TEST_F(Records, TheFileRoadKeepsProgressAsBase64AndOptionsAsJson) {
    ProgressRecord progress;
    FillEveryField(progress);
    progress.SaveToFile();
    const std::string file = folder.Read("user/" + progress.FileName);
    EXPECT_EQ(file.find('{'), std::string::npos) << "Base64, not JSON";
    // Only the length is compared here; the load below checks the content.
    EXPECT_EQ(engine::Convert::FromBase64String(file).size(), progress.ToJson().size());
    // The temporary chooses the file and its form; the loaded data comes in a separate record that
    // the caller owns, or null on failure.
    std::unique_ptr<SaveRecord> back = ProgressRecord().LoadFromFile();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ToJson(), progress.ToJson());

    SettingsRecord options;
    options.SelectedItem = 3;
    options.SaveToFile();
    EXPECT_EQ(folder.Read("user/" + options.FileName), options.ToJson());

    // A file that cannot be read gives no record and stays as it was.
    folder.Write("user/" + progress.FileName, "not*base64");
    EXPECT_EQ(ProgressRecord().LoadFromFile(), nullptr);
    EXPECT_TRUE(log.Contains(progress.FileName));
    EXPECT_EQ(folder.Read("user/" + progress.FileName), "not*base64");
    folder.Write("user/" + options.FileName, "{\"SelectedItem\":");
    EXPECT_EQ(SettingsRecord().LoadFromFile(), nullptr);
    std::filesystem::remove(folder.path() / "user" / options.FileName);
    EXPECT_EQ(SettingsRecord().LoadFromFile(), nullptr) << "no file";
}

TEST_F(Records, WrappersStoreListsAndDictionaries) {
    JsonListWrapper<int> list({3, 1, 2});
    const std::string listJson = engine::JsonUtility::ToJson(list);
    EXPECT_EQ(listJson, "{\"Items\":[3,1,2]}");
    EXPECT_EQ(engine::JsonUtility::FromJson<JsonListWrapper<int>>(listJson).ToList(),
              (std::vector<int>{3, 1, 2}));

    // A dictionary is stored as two parallel lists, paired by position.
    JsonDictionaryWrapper<std::string, int> dictionary({{"a", 1}, {"b", 2}});
    const std::string json = engine::JsonUtility::ToJson(dictionary);
    EXPECT_EQ(json, "{\"Keys\":[\"a\",\"b\"],\"Values\":[1,2]}");
    EXPECT_EQ((engine::JsonUtility::FromJson<JsonDictionaryWrapper<std::string, int>>(json).ToDictionary()),
              (std::map<std::string, int>{{"a", 1}, {"b", 2}}));

    // Pairs go only as far as the shorter list, so key z without a value is dropped.
    const auto uneven = engine::JsonUtility::FromJson<JsonDictionaryWrapper<std::string, int>>(
        "{\"Keys\":[\"x\",\"y\",\"z\"],\"Values\":[7,8]}");
    EXPECT_EQ(uneven.Target, (std::map<std::string, int>{{"x", 7}, {"y", 8}}));
    const auto twice = engine::JsonUtility::FromJson<JsonDictionaryWrapper<std::string, int>>(
        "{\"Keys\":[\"x\",\"x\"],\"Values\":[7,8]}");
    EXPECT_EQ(twice.Target, (std::map<std::string, int>{{"x", 7}})) << "the first pair of a key counts";
}
