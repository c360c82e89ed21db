// Application's view of the device, and Base64.
#include "tests/support/TestWorld.h"

#include "engine/content/Application.h"
#include "engine/content/Convert.h"
#include "engine/content/FormatException.h"

#include <cstdlib>
#include <map>
#include <optional>

using namespace engine;

namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
  public:
    // The first call for a name records the value it had before the test; later calls leave that
    // record alone. When XDG_DATA_HOME is set twice, as below, what comes back at the end is
    // therefore the original value and not the first test value.
    void Set(const char* name, const char* value) {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            // An empty optional marks a variable that was not set at all, so that the destructor
            // removes it again. The text is copied because the pointer from getenv may go stale
            // once the variable is changed.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Application, TheSystemLanguageComesFromTheFirstLocaleVariableSet) {
    struct Case {
        const char* language;
        const char* all;
        const char* lang;
        SystemLanguage expected;
    };
    // LANGUAGE goes before LC_ALL, and LC_ALL before LANG: "pt_BR:en" beats "de_DE.UTF-8", and
    // only the first entry of its list counts. The territory matters for Chinese, where zh_TW is
    // Traditional and a bare zh is plain Chinese, but not for fr_CA, which is French.
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", SystemLanguage::German},
        {"pt_BR:en", nullptr, "de_DE.UTF-8", SystemLanguage::Portuguese},
        {nullptr, "fr_CA", "de_DE", SystemLanguage::French},
        {nullptr, nullptr, "zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hans", nullptr, nullptr, SystemLanguage::ChineseSimplified},
        {nullptr, nullptr, "zh", SystemLanguage::Chinese},
        {nullptr, nullptr, "sr_RS@latin", SystemLanguage::SerboCroatian},
        {nullptr, nullptr, "C.UTF-8", SystemLanguage::Unknown},
        {nullptr, nullptr, "xx_YY", SystemLanguage::Unknown},
        {nullptr, nullptr, nullptr, SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so the old values are back before the next row records them.
        Environment env;
        env.Set("LANGUAGE", c.language);
        env.Set("LC_ALL", c.all);
        // Cleared in every row, or a value from the machine running the test could decide the
        // result.
        env.Set("LC_MESSAGES", nullptr);
        env.Set("LANG", c.lang);
        EXPECT_EQ(Application::systemLanguage(), c.expected)
            << (c.language ? c.language : "") << " / " << (c.lang ? c.lang : "");
    }
    // The environment is already restored here, so Polish has to come from the override whatever
    // the machine's locale is. The override outlives this test unless it is taken back, which the
    // nullopt below does.
    Application::SetSystemLanguage(SystemLanguage::Polish);
    EXPECT_EQ(ToString(Application::systemLanguage()), "Polish") << "the --language override wins";
    Application::SetSystemLanguage(std::nullopt);
    EXPECT_FALSE(SystemLanguageFromCode("not a code!"));
    EXPECT_EQ(SystemLanguageFromName("ChineseTraditional"), SystemLanguage::ChineseTraditional);
}

TEST(Application, TheDataPathIsTheXdgDataFolderOrTheOverride) {
    Environment env;
    env.Set("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(Application::persistentDataPath(), "/data/home/gloamwick");
    // A relative XDG_DATA_HOME counts as not set, and the path falls back to .local/share under
    // HOME.
    env.Set("XDG_DATA_HOME", "relative/ignored");
    env.Set("HOME", "/home/player");
    EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/gloamwick");
    Application::SetPersistentDataPath("/tmp/elsewhere");
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/elsewhere");
    Application::SetPersistentDataPath("");
}

TEST(Convert, Base64FollowsRfc4648) {
    // Three bytes make four characters. One byte left over gives two characters and "==", two give
    // three and "=". The last row has bytes above 127 and reaches the '/' of the alphabet: ff fe
    // splits into 63, 63 and 60, which is "//4" and one "=".
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"},
                                                           {"\xff\xfe", "//4="}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Convert::ToBase64String(std::string_view(plain)), encoded);
        const std::vector<std::uint8_t> bytes = Convert::FromBase64String(encoded);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), plain);
    }
    EXPECT_EQ(Convert::FromBase64String("Zm9v\r\nYmFy\n").size(), 6u) << "white space is passed over";
    // In order: a length that is no multiple of four, a character outside the alphabet, a lone
    // character whose six bits make no whole byte, data after the padding, and padding before the
    // data.
    for (const char* bad : {"Zg=", "Zm9v!mFy", "Z===", "Zg==Zg==", "=Zg="})
        EXPECT_THROW(Convert::FromBase64String(bad), FormatException) << bad;
}

} // namespace
