// PlayerPrefs: what a completed call saved is there for the next run, whatever happened between.
#include "tests/engine/content/ContentTestSupport.h"

#include "engine/content/Application.h"
#include "engine/content/PlayerPrefs.h"

#include <filesystem>

using namespace engine;
using gloamwick::testing::ScratchFolder;

namespace {

class Prefs : public gloamwick::testing::TestWorld {
  protected:
    Prefs() {
        Application::SetPersistentDataPath((folder.path() / "user").string());
        Engine::Reset();
    }
    ~Prefs() override {
        Engine::Reset();
        Application::SetPersistentDataPath("");
    }

    // What a new run of the game finds: the engine forgets the store and reads it again.
    void NewRun() { Engine::Reset(); }

    std::vector<std::filesystem::path> Aside() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "user"))
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
                files.push_back(entry.path());
        return files;
    }
    std::string Store() const { return folder.Read("user/playerprefs.json"); }

    ScratchFolder folder;
};

TEST_F(Prefs, ValuesSurviveANewRunWithTheirKinds) {
    PlayerPrefs::SetString("save", "{\"Levels\":[1,2]}");
    PlayerPrefs::SetInt("count", -42);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    EXPECT_NE(Store().find("count"), std::string::npos) << "on disk before the call returns";

    NewRun();
    EXPECT_EQ(PlayerPrefs::GetString("save"), "{\"Levels\":[1,2]}");
    EXPECT_EQ(PlayerPrefs::GetInt("count"), -42);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("save", 5), 5) << "a key of another kind answers the default";
    EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");

    PlayerPrefs::DeleteAll();
    NewRun();
    EXPECT_FALSE(PlayerPrefs::HasKey("save"));
}

TEST_F(Prefs, ATornTemporaryFileFromACrashedSaveIsIgnored) {
    PlayerPrefs::SetInt("level", 3);
    folder.Write("user/playerprefs.json.tmp-Ab12Cd", "{\"format\":1,\"entries\":{\"level\":{\"int\":9");
    NewRun();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "user/playerprefs.json.tmp-Ab12Cd"));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(Prefs, AStoreLostBetweenTheRenamesOrCorruptedIsReadFromTheBackup) {
    PlayerPrefs::SetInt("level", 1);
    PlayerPrefs::SetInt("level", 2); // the backup holds level 1

    // A crash after the store became the backup and before the new one took its place.
    std::filesystem::remove(folder.path() / "user/playerprefs.json");
    NewRun();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);

    PlayerPrefs::SetInt("level", 2);
    PlayerPrefs::SetInt("stars", 5); // backup: level 2
    folder.Write("user/playerprefs.json", "{\"format\":1,\"entr");
    NewRun();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("stars"));
    ASSERT_EQ(Aside().size(), 1u) << "the unreadable store is kept";
    EXPECT_EQ(folder.Read("user/" + Aside()[0].filename().string()), "{\"format\":1,\"entr");
    EXPECT_TRUE(log.Contains("restored from the backup"));

    PlayerPrefs::SetInt("stars", 6);
    NewRun();
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
}

TEST_F(Prefs, WhenNeitherStoreNorBackupCanBeReadBothAreKeptAsideAndTheGameStartsEmpty) {
    PlayerPrefs::SetInt("level", 1);
    PlayerPrefs::SetInt("level", 2);
    folder.Write("user/playerprefs.json", "garbage");
    folder.Write("user/playerprefs.json.bak", "{\"format\":1,\"entries\":{\"level\":{\"int\":\"two\"}}}");
    NewRun();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_EQ(Aside().size(), 2u);
    EXPECT_TRUE(log.Contains("starting with an empty store"));

    PlayerPrefs::SetInt("fresh", 1);
    NewRun();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    EXPECT_EQ(Aside().size(), 2u) << "nothing kept aside is ever removed";
}

TEST_F(Prefs, AFailedSaveIsLoggedAndKeptUntilItCanBeWritten) {
    // The user folder's place is taken by a file: nothing can be written there.
    folder.Write("user", "not a folder");
    PlayerPrefs::SetInt("level", 4);
    EXPECT_TRUE(log.Contains("PlayerPrefs: could not save"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4) << "the value stays for this run";

    std::filesystem::remove(folder.path() / "user");
    PlayerPrefs::Save();
    NewRun();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
}

} // namespace
