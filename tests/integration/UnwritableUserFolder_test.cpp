// A user folder the game cannot write to: the game keeps playing, tells the player once that the
// progress was not saved (a notice that outlives the scene change that follows the save), keeps the
// progress in memory and loses nothing that was saved before; once the folder can be written again
// the next save stores everything. The folders: one below a file (every write fails, for any user),
// and a tiny tmpfs of its own that is full or mounted read-only (where the test may mount; the tests
// run as root, for whom rights do not stop a write).
#include "tests/integration/GameBoot.h"
#include "tests/support/ScriptedInput.h"

#include "engine/content/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ProgressRecord.h"
#include "game/core/SaveRecord.h"
#include "game/localisation/Localization.h"
#include "game/presentation/PendingNotices.h"
#include "game/presentation/SlidePanel.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace gloamwick::testing {
namespace {

constexpr int kMenuScene = 33;
constexpr int kLevelOne = 1;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class UnwritableUserFolder : public GameBoot {
  protected:
    ~UnwritableUserFolder() override {
        if (mounted_) ::umount2(userDir_.c_str(), MNT_DETACH);
    }

    void Press(engine::GamepadButton button) {
        input_.Hold(button);
        Step(2);
        input_.Release(button);
        Step(2);
    }
    void StartToTheMenus() {
        engine::SceneManager::LoadSceneImmediate(0);
        ASSERT_TRUE(StepUntilScene(kMenuScene));
        input_.Attach(1);
        Step(20);
    }
    void IntoLevelOne() {
        Press(engine::GamepadButton::A); // the story page opens on level 1
        Step(30);                        // it takes actions 0.3 s after opening
        Press(engine::GamepadButton::A);
        ASSERT_TRUE(StepUntilScene(kLevelOne, 600));
        Step(5);
    }
    // The pause panel's way out of the level: it saves, then the menus load.
    void LeaveForTheMenus() {
        engine::Object::FindObjectOfType<PausePanel>()->LeaveLevel();
        ASSERT_TRUE(StepUntilScene(kMenuScene, 600));
        Step(20);
    }
    // The open notices that say the progress was not saved (the popup shows its text in capitals).
    std::vector<NoticePopup*> SaveNotices() {
        auto upper = [](std::string text) {
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return std::toupper(c); });
            return text;
        };
        const std::string said = upper(Localization::GetText(UiTextKey::SaveFailed));
        std::vector<NoticePopup*> found;
        for (NoticePopup* popup : engine::Object::FindObjectsOfType<NoticePopup>())
            if (upper(popup->Message->text()) == said) found.push_back(popup);
        return found;
    }
    // Mounts a tmpfs of `kilobytes` on the user folder; false where this process may not mount.
    bool MountTinyFolder(int kilobytes) {
        fs::create_directories(userDir_);
        const std::string options = "size=" + std::to_string(kilobytes) + "k";
        if (::mount("tmpfs", userDir_.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
        mounted_ = true;
        return true;
    }
    void FillTheFolder() {
        const int fd = ::open((userDir_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::vector<char> block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        EXPECT_EQ(errno, ENOSPC);
        ::close(fd);
    }

    ScriptedInput input_;
    bool mounted_ = false;
};

TEST_F(UnwritableUserFolder, BelowAFileTheGamePlaysOnAndSaysOnceThatNothingWasSaved) {
    const fs::path file = userDir_.parent_path() / (userDir_.filename().string() + "-file");
    { std::ofstream(file) << "not a folder"; }
    userDir_ = file / "user";
    engine::Application::SetPersistentDataPath(userDir_.string());
    StartToTheMenus();
    EXPECT_TRUE(SaveNotices().empty()) << "nothing was saved yet";
    IntoLevelOne();
    GameManager::LevelManager()->CompleteLevel();
    Step(2);
    ASSERT_EQ(SaveNotices().size(), 1u) << "the failed save is told";
    EXPECT_TRUE(engine::PlayerPrefs::HasUnsavedChanges());
    EXPECT_TRUE(log.Contains("PlayerPrefs: could not save"));
    // The notice outlives the way to the menus; the save on the way fails too and tells nothing new.
    LeaveForTheMenus();
    ASSERT_EQ(SaveNotices().size(), 1u);
    SaveNotices().front()->Confirm();
    Step(5);
    EXPECT_TRUE(SaveNotices().empty());
    IntoLevelOne();
    GameManager::LevelManager()->CompleteLevel();
    Step(2);
    EXPECT_TRUE(SaveNotices().empty()) << "told once until a save gets through";
    // The game plays on with the progress it holds: level 1 completed, level 2 open.
    EXPECT_TRUE(GameManager::LevelManager()->Progress->Levels.at(0).Completed);
    EXPECT_TRUE(GameManager::LevelManager()->Progress->IsLevelUnlocked(kLevelOne));
    Step(60);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kLevelOne);
    for (const engine::LogLine& line : log.lines())
        EXPECT_NE(line.type, engine::LogType::Exception) << line.text;
    fs::remove(file);
}

// A full tmpfs, and the same tmpfs mounted read-only.
class UnwritableTinyFolder : public UnwritableUserFolder, public ::testing::WithParamInterface<bool> {};

TEST_P(UnwritableTinyFolder, KeepsWhatWasSavedAndStoresEverythingOnceItCanWriteAgain) {
    const bool readOnly = GetParam();
    if (!MountTinyFolder(256)) GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    StartToTheMenus();
    IntoLevelOne();
    GameManager::LevelManager()->CompleteLevel(); // saved: level 1 completed
    Step(2);
    ASSERT_TRUE(SaveNotices().empty());
    const fs::path store = userDir_ / "playerprefs.json";
    const std::string saved = Bytes(store);
    ASSERT_NE(saved.find("DayCompletions\\\":1"), std::string::npos) << saved;

    if (readOnly) {
        ASSERT_EQ(::mount(nullptr, userDir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    } else {
        FillTheFolder();
    }
    GameManager::LevelManager()->Progress->DeliveredObjects = 7; // what the next save carries
    LeaveForTheMenus();
    ASSERT_EQ(SaveNotices().size(), 1u) << "the failed save is told, and still shown in the menus";
    EXPECT_EQ(Bytes(store), saved) << "the store on disk is what was saved";
    for (const auto& entry : fs::directory_iterator(userDir_))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    SaveNotices().front()->Confirm();
    IntoLevelOne();
    Step(30);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kLevelOne) << "the game plays on";

    // Writable again: the next save stores everything held in memory, and a new start reads it.
    if (readOnly) {
        ASSERT_EQ(::mount(nullptr, userDir_.c_str(), nullptr, MS_REMOUNT, nullptr), 0)
            << std::strerror(errno);
    } else {
        fs::remove(userDir_ / "filler");
    }
    LeaveForTheMenus();
    EXPECT_TRUE(SaveNotices().empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    engine::Engine::Reset();
    engine::Application::SetPersistentDataPath(userDir_.string());
    ProgressRecord record;
    record.LoadFromPrefs();
    EXPECT_EQ(record.DeliveredObjects, 7);
    EXPECT_TRUE(record.Levels.at(0).Completed);
    for (const engine::LogLine& line : log.lines())
        EXPECT_NE(line.type, engine::LogType::Exception) << line.text;
}

INSTANTIATE_TEST_SUITE_P(FullOrReadOnly, UnwritableTinyFolder, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ReadOnly" : "Full");
                         });

} // namespace
} // namespace gloamwick::testing
