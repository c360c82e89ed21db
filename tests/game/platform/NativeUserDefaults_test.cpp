/*
 * Exercises FileUserDefaultsStore against a real folder: values must outlive the store object, and
 * a file that cannot be read is moved aside and not lost. Each test gets its own folder, and the
 * fixture collects what DeviceLog reports in `lines`, so a test can check both the files and the
 * messages. Opening a second store over the same folder plays the part of the next run of the
 * game.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/DeviceLog.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/FileUserDefaultsStore.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

namespace gloamwick::farrowgate::native {
namespace {

class FileUserDefaultsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's files.
        // A folder left by an aborted run with the same id is cleared first.
        folder = std::filesystem::temp_directory_path() /
                 ("farrowgate-defaults-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        // The sink captures this fixture, so TearDown must put the previous one back before the
        // fixture is destroyed.
        previous = DeviceLog::SetSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        DeviceLog::SetSink(std::move(previous));
        std::filesystem::remove_all(folder);
    }

    void Write(const std::string& text) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "user-defaults.json") << text;
    }

    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename());
        // A directory iterator gives entries in no set order; sorting makes the list comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder;
    std::vector<std::string> lines;
    DeviceLog::Sink previous;
};

// The inner block ends the first store, so `again` can know the values only from the file. The
// text with quotes shows that saving escapes what JSON requires, since the file must still be
// readable afterwards.
TEST_F(FileUserDefaultsStoreTest, ValuesSurviveANewStoreAndNoTemporaryFileStays) {
    {
        FileUserDefaultsStore store(folder);
        EXPECT_FALSE(store.stringForKey("timestamp").has_value());
        EXPECT_TRUE(store.setString("timestamp", "1700000000"));
        EXPECT_TRUE(store.setString("other", "a \"quoted\" text"));
        EXPECT_TRUE(store.removeKey("other"));
    }
    FileUserDefaultsStore again(folder);
    EXPECT_EQ(again.stringForKey("timestamp"), "1700000000");
    EXPECT_FALSE(again.stringForKey("other").has_value());
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"user-defaults.json"});
    EXPECT_TRUE(lines.empty());
}

TEST_F(FileUserDefaultsStoreTest, UnreadableFileIsReportedAndKeptAside) {
    // A text cut short, a list in place of an object, a value that is not a text, and a number too
    // large for a double: all four must be treated the same way.
    for (const std::string bad :
         {"{\"timestamp\": ", "[\"timestamp\"]", "{\"timestamp\": 17}", "{\"timestamp\": 1e400}"}) {
        std::filesystem::remove_all(folder);
        lines.clear();
        Write(bad);

        FileUserDefaultsStore store(folder);
        EXPECT_FALSE(store.stringForKey("timestamp").has_value()) << bad;
        ASSERT_EQ(lines.size(), 1u) << bad;
        EXPECT_NE(lines[0].find((folder / "user-defaults.json").string()), std::string::npos) << lines[0];
        std::ifstream aside(folder / "user-defaults.json.unreadable");
        // The file kept aside must hold the same bytes as the bad one, so nothing in it is lost.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), bad);

        // A bad file must not leave the store unusable: the next value is saved under the normal
        // name and a new store reads it.
        EXPECT_TRUE(store.setString("timestamp", "1"));
        EXPECT_EQ(FileUserDefaultsStore(folder).stringForKey("timestamp"), "1");
    }
}

TEST_F(FileUserDefaultsStoreTest, FailedWriteSaysSoAndKeepsTheOldFile) {
    {
        FileUserDefaultsStore store(folder);
        ASSERT_TRUE(store.setString("timestamp", "1"));
    }
    // A file size limit stands in for a full disk.
    FileUserDefaultsStore store(folder);
    // The limit applies to the whole process, so the old value is kept and put back right after
    // the one write under test. Only the soft limit is lowered, because an ordinary process may
    // raise that again but not the hard one.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4;
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error that the store can report.
    std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The result is only noted here and checked once the limit is lifted, as the test's own output
    // may go to a file too.
    const bool written = store.setString("timestamp", "2");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(written);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("previous values kept"), std::string::npos) << lines[0];
    // A new store reads the file afresh, so this proves that the old content on disk survived the
    // failed write.
    EXPECT_EQ(FileUserDefaultsStore(folder).stringForKey("timestamp"), "1");
}

// With the usual name for a kept file already taken, the next bad file goes to the same name with
// "-2" added, and both texts remain.
TEST_F(FileUserDefaultsStoreTest, AnUnreadableFileKeptAsideEarlierIsNeverWrittenOver) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "user-defaults.json.unreadable") << "kept from before";
    Write("{\"timestamp\": ");
    FileUserDefaultsStore store(folder);
    std::ifstream before(folder / "user-defaults.json.unreadable");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(before), {}), "kept from before");
    std::ifstream aside(folder / "user-defaults.json.unreadable-2");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "{\"timestamp\": ");
}

// Opening a FIFO for reading normally blocks until someone opens it for writing, so the store must
// find out what it has before it waits on it. Once the FIFO is moved aside, its name is free for a
// regular file.
TEST_F(FileUserDefaultsStoreTest, AFileThatIsNotRegularIsKeptAsideWithoutBlocking) {
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::mkfifo((folder / "user-defaults.json").c_str(), 0600), 0);
    FileUserDefaultsStore store(folder); // would wait for a writer for ever
    EXPECT_TRUE(std::filesystem::exists(folder / "user-defaults.json.unreadable"));
    EXPECT_TRUE(store.setString("timestamp", "3"));
}

} // namespace
} // namespace gloamwick::farrowgate::native
