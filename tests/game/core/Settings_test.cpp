// The options service: what a new player gets, the volume preview and its cancel, what counts as a
// change, confirming from the options screen and the item page, and the device language after a restart.
#include "tests/game/core/SaveTestWorld.h"

#include "engine/content/JsonUtility.h"

using namespace gloamwick;
using gloamwick::testing::DeviceLanguageStub;
using gloamwick::testing::SaveWorld;

namespace {

// A global, because the event is given a plain function that has no fixture to count in. Load
// resets it.
int languageChanges = 0;
void CountLanguageChange() {
    ++languageChanges;
}

class OptionsService : public SaveWorld {
  protected:
    // The counter is attached after the first scene exists and before loading starts, so the
    // announcement made by loading itself counts as 1. No frame is stepped after StartLoading: the
    // result is true only if loading finished within that call.
    bool Load() {
        languageChanges = 0;
        Boot();
        GameEvents::add_LanguageChanged(&CountLanguageChange);
        Levels().StartLoading();
        return Levels().Ready;
    }
    // Parses the stored text into a fresh record, so a check sees what was saved and not the live
    // options. It needs an earlier save, since the options are missing from the record until then.
    // It returns a copy because the record ends with this function.
    static SettingsRecord StoredOptions() {
        ProgressRecord stored;
        engine::JsonUtility::FromJsonOverwrite(Stored(), stored);
        return *stored.Settings;
    }
};

} // namespace

TEST_F(OptionsService, ANewPlayerGetsTheDefaultsInTheDeviceLanguage) {
    ASSERT_TRUE(Load()) << "nothing to wait for: within the title's call";
    // Both records are checked: Pending is what a screen edits and Current is what applies, and
    // they must start out equal for HasChanges to be false.
    for (const SettingsRecord* r : {&Options().Current, &Options().Pending}) {
        EXPECT_TRUE(r->IsLoaded);
        EXPECT_EQ(r->Language, DeviceLanguageStub::French);
        EXPECT_EQ(r->SfxVolume, 1.0f);
        EXPECT_EQ(r->MusicVolume, 1.0f);
        EXPECT_TRUE(r->UseDeviceClock);
        EXPECT_FALSE(r->ChaseOption);
        EXPECT_EQ(r->SelectedItem, 0);
    }
    EXPECT_EQ(Audio().sfx, 1.0f);
    EXPECT_EQ(Audio().music, 1.0f);
    EXPECT_EQ(languageChanges, 1);
    EXPECT_EQ(Languages().detections, 1) << "the device language is detected (and logged) once";
    EXPECT_FALSE(Options().HasChanges());
    EXPECT_EQ(Progress().Settings, nullptr) << "the options enter the progress record with the first save";
    EXPECT_EQ(Stored(), "");
}

TEST_F(OptionsService, CancellingTakesBackTheVolumePreviewAndSavesNothing) {
    ASSERT_TRUE(Load());
    Options().Pending.MusicVolume = 0.3f;
    Audio().SetMusicVolume(0.3f); // the options screen previews the slider at once
    EXPECT_TRUE(Options().HasChanges());
    // Copies Current over Pending and sends the volumes to the audio service again, which undoes
    // the 0.3 set above.
    Options().RevertPending();
    EXPECT_EQ(Audio().music, 1.0f);
    EXPECT_EQ(Options().Current.MusicVolume, 1.0f);
    EXPECT_EQ(Options().Pending.MusicVolume, 1.0f);
    EXPECT_EQ(languageChanges, 1) << "the language is not announced again";
    EXPECT_EQ(Stored(), "");
}

TEST_F(OptionsService, ConfirmingTheOptionsStoresThemAndAnnouncesTheLanguage) {
    ASSERT_TRUE(Load());
    Options().Pending.Language = 0;
    EXPECT_FALSE(Options().HasChanges()) << "the language alone is no change";
    Options().Pending.SfxVolume = 0.4f;
    Options().Pending.ChaseOption = true;
    // With true the language is announced, which takes the count from the 1 of loading to 2.
    Options().ApplyPending(true);
    EXPECT_EQ(languageChanges, 2);
    EXPECT_EQ(Audio().sfx, 0.4f);
    EXPECT_EQ(Options().Current.Language, 0);
    const SettingsRecord stored = StoredOptions();
    EXPECT_EQ(stored.SfxVolume, 0.4f);
    EXPECT_TRUE(stored.ChaseOption);
    EXPECT_EQ(stored.Language, 0);
    EXPECT_FALSE(Options().HasChanges());

    // After a restart the device's language wins again; the rest is as confirmed.
    Restart();
    // The restart drops the game's objects but not the stored text, so this load reads the
    // confirmed options. Language was stored as 0 and comes back as French, 3, because detection
    // overrides it.
    ASSERT_TRUE(Load());
    EXPECT_EQ(Options().Current.Language, DeviceLanguageStub::French);
    EXPECT_EQ(Options().Current.SfxVolume, 0.4f);
    EXPECT_TRUE(Options().Current.ChaseOption);
    EXPECT_EQ(Audio().sfx, 0.4f);
}

TEST_F(OptionsService, ChoosingAnItemStoresItWithoutAnnouncingTheLanguage) {
    ASSERT_TRUE(Load());
    Options().Pending.SelectedItem = 5;
    // False skips the announcement, so the count stays at the 1 from loading, but the options are
    // still stored.
    Options().ApplyPending(false);
    EXPECT_EQ(languageChanges, 1);
    EXPECT_EQ(StoredOptions().SelectedItem, 5);
}

TEST_F(OptionsService, TheOptionsAreReadyOnceTheProgressRecordExists) {
    // Boots without Load in order to look at the options between the first scene and the start of
    // loading.
    Boot();
    EXPECT_FALSE(Options().Current.IsReady());
    EXPECT_FALSE(Options().Current.IsLoaded);
    Levels().StartLoading();
    EXPECT_TRUE(Options().Current.IsReady());
}
