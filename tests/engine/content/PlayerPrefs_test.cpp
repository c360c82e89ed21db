// PlayerPrefs: what a completed call saved is there for the next run, whatever happened between.
#include "tests/engine/content/ContentTestSupport.h"

#include "engine/content/Application.h"
#include "engine/content/PlayerPrefs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

using namespace engine;
using gloamwick::testing::ScratchFolder;

namespace {

class Prefs : public gloamwick::testing::TestWorld {
  protected:
    // The path is set before the reset, so the next read of the store looks in the scratch folder.
    // The "user" folder is not made here; the first save has to create it.
    Prefs() {
        Application::SetPersistentDataPath((folder.path() / "user").string());
        Engine::Reset();
    }
    // Members are destroyed after this body, so the scratch folder still exists during the reset.
    ~Prefs() override {
        Engine::Reset();
        Application::SetPersistentDataPath("");
    }

    // What a new run of the game finds: the engine forgets the store and reads it again.
    void NewRun() { Engine::Reset(); }

    // Lists the files set aside by the mark in their names, in no particular order. The "user"
    // folder must exist, or the iterator throws.
    std::vector<std::filesystem::path> Aside() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "user"))
            if (entry.path().filename().string().find(".unreadable") != std::string::npos)
                files.push_back(entry.path());
        return files;
    }
    // Reads the file itself and not the values in memory, so it shows what a new run would find.
    std::string Store() const { return folder.Read("user/playerprefs.json"); }

    ScratchFolder folder;
};

TEST_F(Prefs, ValuesSurviveANewRunWithTheirKinds) {
    PlayerPrefs::SetString("save", "{\"Levels\":[1,2]}");
    PlayerPrefs::SetInt("count", -42);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    // Save has not been called: each Set writes the store before it returns.
    EXPECT_NE(Store().find("count"), std::string::npos) << "on disk before the call returns";

    NewRun();
    EXPECT_EQ(PlayerPrefs::GetString("save"), "{\"Levels\":[1,2]}");
    EXPECT_EQ(PlayerPrefs::GetInt("count"), -42);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    // "save" holds a string. Asked for as an int it gives the caller's default of 5, the same
    // answer as for a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("save", 5), 5) << "a key of another kind answers the default";
    EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");

    PlayerPrefs::DeleteAll();
    NewRun();
    EXPECT_FALSE(PlayerPrefs::HasKey("save"));
}

TEST_F(Prefs, ATornTemporaryFileFromACrashedSaveIsIgnored) {
    PlayerPrefs::SetInt("level", 3);
    // Looks like a save that stopped halfway. It holds level 9 where the real store has 3, so a
    // run that took it for the store would give the wrong number.
    folder.Write("user/playerprefs.json.tmp-Ab12Cd", "{\"format\":1,\"entries\":{\"level\":{\"int\":9");
    NewRun();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    // The next run does not just pass over the leftover but deletes it, so such files do not pile
    // up.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "user/playerprefs.json.tmp-Ab12Cd"));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(Prefs, AStoreLostBetweenTheRenamesOrCorruptedIsReadFromTheBackup) {
    // Each save turns the store on disk into the backup and puts the new one in its place. After
    // two saves the store has level 2 and the backup level 1.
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
    // The stars were only in the store that was cut short, so falling back to the backup costs
    // exactly the last save.
    EXPECT_FALSE(PlayerPrefs::HasKey("stars"));
    ASSERT_EQ(Aside().size(), 1u) << "the unreadable store is kept";
    // The damaged text is kept byte for byte under its new name.
    EXPECT_EQ(folder.Read("user/" + Aside()[0].filename().string()), "{\"format\":1,\"entr");
    EXPECT_TRUE(log.Contains("restored from the backup"));

    // A save after the recovery must carry what came from the backup: the next run finds level 2
    // beside the new stars.
    PlayerPrefs::SetInt("stars", 6);
    NewRun();
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
}

TEST_F(Prefs, WhenNeitherStoreNorBackupCanBeReadBothAreKeptAsideAndTheGameStartsEmpty) {
    PlayerPrefs::SetInt("level", 1);
    PlayerPrefs::SetInt("level", 2);
    folder.Write("user/playerprefs.json", "garbage");
    // This backup is valid JSON, but its int is a text. One entry of the wrong kind makes the
    // whole file unreadable.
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
    // The call does not throw when the disk refuses; it logs the failure and goes on with the
    // value in memory.
    PlayerPrefs::SetInt("level", 4);
    EXPECT_TRUE(log.Contains("PlayerPrefs: could not save"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4) << "the value stays for this run";

    // With the obstacle gone, Save alone writes the waiting value; no second SetInt is needed.
    std::filesystem::remove(folder.path() / "user");
    PlayerPrefs::Save();
    NewRun();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
}

TEST_F(Prefs, EveryStoreThatCannotBeReadIsKeptAsideAndTheBackupIsUsed) {
    struct Case {
        const char* what;
        std::string store; // empty: made by `make` instead
        // A plain function pointer is enough because the lambdas below capture nothing. Where it
        // is null, the store text is written as it stands.
        void (*make)(const std::filesystem::path&) = nullptr;
    };
    // Wraps a value as the only entry, "level", of an otherwise well-formed store, so that the
    // number is all there is to object to.
    const auto entries = [](const std::string& level) {
        return R"({"format":1,"entries":{"level":)" + level + "}}";
    };
    // The numbers lie just past or far past their limits: -2147483649 is one below the smallest
    // int, and 1e300 fits a double but not a float. The pipe and the device are there for the way
    // the file is opened: a plain open of a pipe waits for a writer, and /dev/zero never comes to
    // an end.
    const Case cases[] = {
        {"a format that is a text", R"({"format":"1","entries":{}})"},
        {"a format that is null", R"({"format":null,"entries":{}})"},
        {"a format that is an array", R"({"format":[1],"entries":{}})"},
        {"a format that is true", R"({"format":true,"entries":{}})"},
        {"a format of 1.5", R"({"format":1.5,"entries":{}})"},
        {"a format of 1e300", R"({"format":1e300,"entries":{}})"},
        {"an int beyond an int", entries(R"({"int":18446744073709551615})")},
        {"an int below an int", entries(R"({"int":-2147483649})")},
        {"a float beyond a float", entries(R"({"float":1e300})")},
        {"a number beyond a double", entries(R"({"float":1e400})")},
        {"a folder", "", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a pipe", "", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to an endless device", "",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away what the last case left, or the count of files kept aside would grow from
        // one case to the next.
        std::filesystem::remove_all(folder.path() / "user");
        PlayerPrefs::SetInt("level", 1);
        PlayerPrefs::SetInt("level", 2); // the backup holds level 1
        const std::filesystem::path store = folder.path() / "user/playerprefs.json";
        // Must be gone before make runs: a folder, a pipe or a link cannot be created where a file
        // already stands.
        std::filesystem::remove(store);
        if (c.make != nullptr)
            c.make(store);
        else
            folder.Write("user/playerprefs.json", c.store);
        NewRun();
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 1) << "the store is unreadable: the backup is used";
        ASSERT_EQ(Aside().size(), 1u) << "the unreadable store is kept";
        // Only the written stores have a text to compare. Reading back the pipe or the endless
        // device here would hang the test.
        if (c.make == nullptr) {
            EXPECT_EQ(folder.Read("user/" + Aside()[0].filename().string()), c.store);
        }

        // The next saves keep the backup's values and never write over what was kept aside.
        PlayerPrefs::SetInt("stars", 3);
        NewRun();
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("stars"), 3);
        // Still one: the store written after the recovery is readable, so this run sets nothing
        // aside.
        EXPECT_EQ(Aside().size(), 1u);
    }
}

TEST_F(Prefs, AStoreThatCannotBeOpenedIsLeftInPlaceAndNeverWrittenOver) {
    PlayerPrefs::SetInt("level", 1);
    PlayerPrefs::SetInt("level", 2);
    const std::filesystem::path store = folder.path() / "user/playerprefs.json";
    const std::filesystem::path moved = folder.path() / "user/saved-store";
    std::filesystem::rename(store, moved);
    // A store the game has no right to open. Tests may run with every right, so a link that leads
    // to itself (which no one can open) stands in for it there.
    if (::geteuid() == 0) {
        // The target is relative to the folder of the link, so it names the link itself. Opening
        // it fails even for root, whom permission bits would not stop.
        std::filesystem::create_symlink("playerprefs.json", store);
    } else {
        std::filesystem::rename(moved, store);
        std::filesystem::permissions(store, std::filesystem::perms::none);
    }
    NewRun();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1) << "the game plays from the backup";
    EXPECT_TRUE(log.Contains("cannot be read")) << "the player is told";
    PlayerPrefs::SetInt("level", 3);
    // A store that cannot be opened may hold good progress, so saving is refused for this run. A
    // store that was read and found damaged is handled the other way in the test above: it is
    // moved aside and saving goes on.
    EXPECT_TRUE(log.Contains("PlayerPrefs: not saved"));
    EXPECT_TRUE(Aside().empty()) << "the store is left where it is";
    // The link is asked about first, because exists follows links and this one leads nowhere.
    EXPECT_TRUE(std::filesystem::is_symlink(store) || std::filesystem::exists(store));
    // Still level 1, the state from before the store was blocked: the refused save did not begin
    // its exchange of store and backup either.
    EXPECT_EQ(folder.Read("user/playerprefs.json.bak"), R"({"entries":{"level":{"int":1}},"format":1})"
                                                        "\n")
        << "nor is the backup replaced";

    // Once it can be read again, the next run finds the progress it held.
    std::filesystem::remove(store);
    if (std::filesystem::exists(moved)) std::filesystem::rename(moved, store);
    std::filesystem::permissions(store,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    NewRun();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
}

} // namespace
