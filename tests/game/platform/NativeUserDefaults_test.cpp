#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/DeviceLog.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/FileUserDefaultsStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace gloamwick::farrowgate::native {
namespace {

class FileUserDefaultsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("farrowgate-defaults-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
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
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder;
    std::vector<std::string> lines;
    DeviceLog::Sink previous;
};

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
    for (const std::string bad : {"{\"timestamp\": ", "[\"timestamp\"]", "{\"timestamp\": 17}"}) {
        std::filesystem::remove_all(folder);
        lines.clear();
        Write(bad);

        FileUserDefaultsStore store(folder);
        EXPECT_FALSE(store.stringForKey("timestamp").has_value()) << bad;
        ASSERT_EQ(lines.size(), 1u) << bad;
        EXPECT_NE(lines[0].find((folder / "user-defaults.json").string()), std::string::npos) << lines[0];
        std::ifstream aside(folder / "user-defaults.json.unreadable");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), bad);

        EXPECT_TRUE(store.setString("timestamp", "1"));
        EXPECT_EQ(FileUserDefaultsStore(folder).stringForKey("timestamp"), "1");
    }
}

TEST_F(FileUserDefaultsStoreTest, FailedWriteSaysSoAndKeepsTheOldFile) {
    {
        FileUserDefaultsStore store(folder);
        ASSERT_TRUE(store.setString("timestamp", "1"));
    }
    // A folder where the temporary file should go makes the write fail.
    std::filesystem::create_directories(folder / ("user-defaults.json.tmp-" + std::to_string(getpid())));
    FileUserDefaultsStore store(folder);
    EXPECT_FALSE(store.setString("timestamp", "2"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("previous values kept"), std::string::npos) << lines[0];
    EXPECT_EQ(FileUserDefaultsStore(folder).stringForKey("timestamp"), "1");
}

} // namespace
} // namespace gloamwick::farrowgate::native
