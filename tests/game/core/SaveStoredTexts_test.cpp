// What the loading routine makes of the texts a store can hold: each one gives a running game with the
// data loaded, keeps what could be read through the next save, and keeps aside what could not.
#include "tests/game/core/SaveTestWorld.h"

#include "engine/content/JsonUtility.h"

#include <functional>

using namespace gloamwick;
using gloamwick::testing::SaveWorld;

namespace {

// The handler is a plain function and cannot capture, so its count is static; Run sets it back to
// 0 before each start.
int dataLoadedRaises = 0;
void CountDataLoaded() {
    ++dataLoadedRaises;
}

std::string LevelsText(int count, const std::string& entry) {
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += (i > 0 ? "," : "") + entry;
    return text + "]";
}

class StoredTexts : public SaveWorld {
  protected:
    // A new run on whatever the store holds; true when the data came within a few frames, once.
    bool Run() {
        // The order matters: the restart ends the last run, the handler is added once the game is
        // booted, and loading starts only after that, so the raise cannot be missed. At most three
        // frames are stepped.
        Restart();
        dataLoadedRaises = 0;
        Boot();
        GameEvents::add_DataLoaded(&CountDataLoaded);
        Levels().StartLoading();
        for (int frame = 0; frame < 3 && dataLoadedRaises == 0; ++frame)
            Step();
        return Levels().Ready && dataLoadedRaises == 1;
    }
};

// What a record looks like when nothing could be read: first level and item open, six entries
// already at CleanMark 100, and no results.
void NewRecordValues(const ProgressRecord& p) {
    EXPECT_TRUE(p.Levels[0].Unlocked);
    EXPECT_FALSE(p.Levels[1].Unlocked);
    for (int entry : {0, 1, 7, 12, 18, 19})
        EXPECT_EQ(p.Levels[entry].CleanMark, 100) << "entry " << entry;
    EXPECT_EQ(p.Levels[2].CleanMark, 0);
    EXPECT_TRUE(p.ItemUnlocked[0]);
    EXPECT_FALSE(p.ItemUnlocked[1]);
    EXPECT_EQ(p.DayCompletions + p.NightCompletions + p.DeliveredObjects, 0);
    // 30 entries with 20 results are 600 checks; ASSERT leaves the helper at the first wrong one
    // instead of printing hundreds. The calling test goes on.
    for (const LevelProgress& level : p.Levels)
        for (int result : level.Results)
            ASSERT_EQ(result, -1);
}

void DefaultOptionsWithDeviceLanguage(const Settings& s) {
    EXPECT_EQ(s.Current.SfxVolume, 1.0f);
    EXPECT_EQ(s.Current.MusicVolume, 1.0f);
    EXPECT_TRUE(s.Current.UseDeviceClock);
    EXPECT_EQ(s.Current.Language, gloamwick::testing::DeviceLanguageStub::French);
}

} // namespace

TEST_F(StoredTexts, EachGivesARunningGameAndKeepsWhatCouldBeRead) {
    // Each value differs from a new record's, so finding it after loading proves that the stored
    // text was read.
    ProgressRecord played;
    played.Levels[3].Completed = true;
    played.Levels[3].Results[2] = 41000;
    played.DayCompletions = 6;
    const std::string valid = played.ToJson();

    // The text goes into the store as it stands. The unreadable flag says whether it must also be
    // kept aside, and check runs twice, after the load and after a save and second load.
    struct Case {
        const char* what;
        std::string text;
        bool unreadable;
        std::function<void(const ProgressRecord&, const Settings&)> check;
    };
    // The unreadable texts fail as a whole: what stands before or after the bad part is not used,
    // not even the DayCompletions of 2 behind the deep nesting. 1e400 is past the largest double,
    // about 1.8e308, and 200,000 brackets could exhaust the stack of a parser that recursed
    // without a limit. The readable texts lose only the members that do not fit.
    const Case cases[] = {
        {"valid", valid, false,
         [](const ProgressRecord& p, const Settings&) {
             EXPECT_TRUE(p.Levels[3].Completed);
             EXPECT_EQ(p.Levels[3].GetResult(3), 41000);
             EXPECT_EQ(p.DayCompletions, 6);
         }},
        {"empty", "", false,
         [](const ProgressRecord& p, const Settings& s) {
             NewRecordValues(p);
             DefaultOptionsWithDeviceLanguage(s);
         }},
        {"truncated", valid.substr(0, valid.size() / 2), true,
         [](const ProgressRecord& p, const Settings& s) {
             NewRecordValues(p);
             DefaultOptionsWithDeviceLanguage(s);
         }},
        {"not JSON", "Gloamwick save v1", true,
         [](const ProgressRecord& p, const Settings&) { NewRecordValues(p); }},
        {"a number beyond a double", R"({"DayCompletions":1e400})", true,
         [](const ProgressRecord& p, const Settings&) { NewRecordValues(p); }},
        {"nested 200,000 deep",
         R"({"Levels":)" + std::string(200000, '[') + std::string(200000, ']') + R"(,"DayCompletions":2})",
         true, [](const ProgressRecord& p, const Settings&) { NewRecordValues(p); }},
        {"JSON but not an object", "[1,2,3]", true,
         [](const ProgressRecord& p, const Settings&) { NewRecordValues(p); }},
        {"arrays too short",
         R"({"Levels":[{"Unlocked":true,"Completed":true,"Results":[5]},{"Unlocked":true}],)"
         R"("ItemUnlocked":[true,true],"ModeFinished":[true]})",
         false,
         [](const ProgressRecord& p, const Settings&) {
             EXPECT_TRUE(p.Levels[0].Completed);
             EXPECT_EQ(p.Levels[0].Results[0], 5);
             EXPECT_EQ(p.Levels[0].Results[19], -1);
             EXPECT_TRUE(p.Levels[1].Unlocked);
             EXPECT_EQ(p.Levels[7].CleanMark, 100) << "a missing entry keeps the new-record value";
             EXPECT_FALSE(p.Levels[29].Unlocked);
             EXPECT_TRUE(p.ItemUnlocked[1]);
             EXPECT_FALSE(p.ItemUnlocked[10]);
             EXPECT_TRUE(p.ModeFinished[0]);
             EXPECT_FALSE(p.ModeFinished[19]);
         }},
        {"arrays too long",
         R"({"Levels":)" +
             LevelsText(
                 33,
                 R"({"Unlocked":true,"Results":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22]})") +
             R"(,"ItemUnlocked":[true,true,true,true,true,true,true,true,true,true,true,true,true]})",
         false,
         [](const ProgressRecord& p, const Settings&) {
             // 33 entries of 22 results and 13 items meet arrays of 30, 20 and 11. The surplus is
             // ignored, so the last slot holds the twentieth value, 20.
             EXPECT_TRUE(p.Levels[29].Unlocked);
             EXPECT_EQ(p.Levels[29].Results[19], 20);
             EXPECT_TRUE(p.ItemUnlocked[10]);
         }},
        {"unknown members",
         R"({"Coins":5,"DayCompletions":4,"Levels":[{"Stars":3,"Completed":true}],"Extra":{}})", false,
         [](const ProgressRecord& p, const Settings&) {
             EXPECT_EQ(p.DayCompletions, 4);
             EXPECT_TRUE(p.Levels[0].Completed);
             EXPECT_TRUE(p.Levels[0].Unlocked);
         }},
        {"values of the wrong kind",
         R"({"DayCompletions":"many","NightCompletions":3,"Levels":"none","Settings":[1]})", false,
         [](const ProgressRecord& p, const Settings& s) {
             // A member of the wrong kind costs only itself: the text in DayCompletions leaves it
             // at 0 while the 3 beside it is read.
             EXPECT_EQ(p.NightCompletions, 3);
             EXPECT_EQ(p.DayCompletions, 0);
             EXPECT_TRUE(p.Levels[0].Unlocked);
             DefaultOptionsWithDeviceLanguage(s);
         }},
        {"no options object", R"({"DayCompletions":2})", false,
         [](const ProgressRecord& p, const Settings& s) {
             EXPECT_EQ(p.DayCompletions, 2);
             DefaultOptionsWithDeviceLanguage(s);
         }},
        {"options out of range",
         R"({"Settings":{"Language":57,"SfxVolume":1.7,"MusicVolume":-0.2,"SelectedItem":3}})", false,
         [](const ProgressRecord&, const Settings& s) {
             // Volumes are held between 0 and 1: 1.7 becomes 1 and -0.2 becomes 0. The audio
             // checks below show that the corrected values were also passed on.
             EXPECT_EQ(s.Current.SfxVolume, 1.0f);
             EXPECT_EQ(s.Current.MusicVolume, 0.0f);
             EXPECT_TRUE(s.Current.Validated);
             EXPECT_EQ(s.Current.SelectedItem, 3);
             EXPECT_EQ(s.Current.Language, gloamwick::testing::DeviceLanguageStub::French);
             EXPECT_EQ(Audio().sfx, 1.0f);
             EXPECT_EQ(Audio().music, 0.0f);
         }},
        {"options that are not numbers", R"({"Settings":{"SfxVolume":"NaN","MusicVolume":0.5}})", false,
         [](const ProgressRecord&, const Settings& s) {
             EXPECT_EQ(s.Current.SfxVolume, 1.0f);
             EXPECT_EQ(s.Current.MusicVolume, 0.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the text an earlier case kept aside, which would otherwise spoil the HasKey
        // check.
        engine::PlayerPrefs::DeleteAll();
        Store(c.text);
        log.Clear();
        ASSERT_TRUE(Run());
        c.check(Progress(), Options());
        // Loading must not write even when it had to correct or refuse something; the old text
        // stays until the next save.
        EXPECT_EQ(Stored(), c.text) << "loading changes nothing stored";
        if (c.unreadable) {
            EXPECT_EQ(engine::PlayerPrefs::GetString(SaveRecord::UnreadableKey), c.text);
            EXPECT_TRUE(log.Contains("cannot be read"));
        } else {
            EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveRecord::UnreadableKey));
        }

        // The next save keeps all of it, in the record's own shape, and leaves the kept text alone.
        Levels().Save();
        // This run reads what Save wrote, so passing the check again proves that the rescued
        // values reached the store and not just memory. For an unreadable text the new save is
        // readable, and the text kept aside stays.
        ASSERT_TRUE(Run());
        c.check(Progress(), Options());
        ProgressRecord reread;
        engine::JsonUtility::FromJsonOverwrite(Stored(), reread);
        EXPECT_TRUE(WithoutOptions(reread) == WithoutOptions(Progress())) << "stored in full";
        if (c.unreadable) {
            EXPECT_EQ(engine::PlayerPrefs::GetString(SaveRecord::UnreadableKey), c.text);
        }
    }
}

TEST_F(StoredTexts, AProgressEntryThatIsANumberIsKeptAsideBeforeTheFirstSave) {
    // The entry has the right key but is an int, not a text. It must be copied as 77 before Save
    // replaces it under the same key.
    engine::PlayerPrefs::SetInt(SaveRecord::PrefsKey, 77);
    ASSERT_TRUE(Run());
    NewRecordValues(Progress());
    EXPECT_EQ(engine::PlayerPrefs::GetString(SaveRecord::UnreadableKey), "77");
    Levels().Save();
    EXPECT_EQ(engine::PlayerPrefs::GetString(SaveRecord::UnreadableKey), "77");
}

TEST_F(StoredTexts, ANormalStartLogsNoError) {
    ASSERT_TRUE(Run()); // nothing saved yet
    Levels().Save();
    ASSERT_TRUE(Run()); // progress found
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(StoredTexts, AnUnreadableTextNeverReplacesOneKeptBefore) {
    Store("first broken text");
    ASSERT_TRUE(Run());
    // The first text holds the plain key, so the second goes to the key with .2 added. The third
    // run meets the second text again, finds it already kept, and makes no .3.
    Store("second broken text");
    ASSERT_TRUE(Run());
    ASSERT_TRUE(Run()); // the same text again is kept once
    EXPECT_EQ(engine::PlayerPrefs::GetString(SaveRecord::UnreadableKey), "first broken text");
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(SaveRecord::UnreadableKey) + ".2"),
              "second broken text");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(std::string(SaveRecord::UnreadableKey) + ".3"));
}
