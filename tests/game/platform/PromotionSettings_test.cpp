/*
 * Checks how PromotionSettings::FromFile turns a JSON file into settings and how it refuses a bad
 * one. The accepting tests compare fields of the returned settings; the refusing ones catch
 * PromotionSettings::Error and look for fragments of its message. Apart from the shipped
 * configuration, the files are made in the system's temporary folder under names that carry the
 * process id, so test processes running side by side don't overwrite each other's.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <unistd.h>

namespace gloamwick::farrowgate {
namespace {

// Guards the file in content/config itself: filling in either host there fails this test, and so
// does emptying its list of store hosts.
TEST(PromotionSettings, ShippedFileAsksNoServer) {
    const auto settings = PromotionSettings::FromFile(std::filesystem::path(GLOAMWICK_SOURCE_DIR) /
                                                      "content/config/promotion.json");
    EXPECT_TRUE(settings.promotionHost.empty());
    EXPECT_TRUE(settings.noticeHost.empty());
    EXPECT_FALSE(settings.storeHosts.empty());
}

TEST(PromotionSettings, ReadsOriginsAndDropsATrailingSlash) {
    const auto file =
        std::filesystem::temp_directory_path() / ("promotion-settings-" + std::to_string(getpid()) + ".json");
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before FromFile opens it.
    std::ofstream(file)
        << R"({"promotionHost":"https://promo.example.test/","noticeHost":"http://127.0.0.1:8080",
                               "catalogueNumber":"0042","storeHosts":["apps.store.test"]})";
    const auto settings = PromotionSettings::FromFile(file);
    std::filesystem::remove(file);
    EXPECT_EQ(settings.promotionHost, "https://promo.example.test");
    EXPECT_EQ(settings.noticeHost, "http://127.0.0.1:8080");
    // Compared as text because the leading zeros must survive; a number would turn 0042 into 42.
    EXPECT_EQ(settings.catalogueNumber, "0042");
    EXPECT_EQ(settings.storeHosts, std::vector<std::string>{"apps.store.test"});
}

TEST(PromotionSettings, AFileThatIsNotRegularIsRefusedWithoutWaiting) {
    const auto file =
        std::filesystem::temp_directory_path() / ("promotion-pipe-" + std::to_string(getpid()) + ".json");
    // mkfifo fails when the name is taken, so a leftover from an earlier process with the same id
    // has to go first.
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); // reading it would wait for a writer for ever
    try {
        PromotionSettings::FromFile(file);
        // ADD_FAILURE records the failure without leaving the test, so the pipe is still removed
        // below.
        ADD_FAILURE() << "a pipe was read";
    } catch (const PromotionSettings::Error& e) {
        EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
    std::filesystem::remove(file);
}

struct BadSettings {
    const char* name;
    const char* text;
    const char* named; // what the error must name besides the file
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of the raw bytes of the struct.
void PrintTo(const BadSettings& bad, std::ostream* out) {
    *out << bad.name;
}

class PromotionSettingsErrorTest : public ::testing::TestWithParam<BadSettings> {};

TEST_P(PromotionSettingsErrorTest, NamesTheFileAndTheKey) {
    const auto file =
        std::filesystem::temp_directory_path() / ("promotion-bad-" + std::to_string(getpid()) + ".json");
    std::ofstream(file) << GetParam().text;
    try {
        PromotionSettings::FromFile(file);
        ADD_FAILURE() << "accepted " << GetParam().text;
    } catch (const PromotionSettings::Error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().named), std::string::npos) << message;
    }
    std::filesystem::remove(file);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores. 1e400 is well-formed JSON, but lies beyond the largest double (about
// 1.8e308) and is reported like a syntax error. List entries are counted from zero: in
// StoreHostBad the first host is fine and the second is named as storeHosts[1].
INSTANTIATE_TEST_SUITE_P(
    Files, PromotionSettingsErrorTest,
    ::testing::Values(
        BadSettings{"NotJson", R"({"promotionHost": )", "not valid JSON"},
        BadSettings{"NotAnObject", "[]", "JSON object"},
        BadSettings{"NumberBeyondADouble", R"({"catalogueNumber":1e400})", "not valid JSON"},
        BadSettings{"UnknownKey", R"({"promotionHots":""})", "\"promotionHots\": unknown key"},
        BadSettings{"HostNotText", R"({"promotionHost":5})", "\"promotionHost\": expected a text"},
        BadSettings{"HostOtherScheme", R"({"promotionHost":"ftp://promo.example.test"})",
                    "\"promotionHost\""},
        BadSettings{"HostWithPath", R"({"noticeHost":"https://promo.example.test/path"})", "\"noticeHost\""},
        BadSettings{"HostWithUser", R"({"noticeHost":"https://user@promo.example.test"})", "\"noticeHost\""},
        BadSettings{"CatalogueNotDigits", R"({"catalogueNumber":"12a"})", "\"catalogueNumber\""},
        BadSettings{"StoreHostBad", R"({"storeHosts":["apps.store.test","Bad Host"]})", "\"storeHosts[1]\""}),
    [](const auto& info) { return std::string(info.param.name); });
;

} // namespace
} // namespace gloamwick::farrowgate
