// The conversations in content: every bracketed key a dialogue file or a dialogue text names is a
// key of the dialogue table, and every file loads.
#include "game/localisation/DialogueTextTable.h"

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"
#include "kits/behaviour/DialogueTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace gloamwick::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> KeysIn(const std::string& text) {
    static const std::regex key(R"(\[([^\[\]]*)\])");
    std::vector<std::string> keys;
    for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it)
        keys.push_back((*it)[1].str());
    return keys;
}

TEST(DialogueContent, EveryKeyThatALineNamesIsInTheDialogueTable) {
    const DialogueTextTable& table = DialogueTextTable::Instance();
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(GLOAMWICK_SOURCE_DIR) / "content")) {
        if (entry.path().extension() != ".dialogue") continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The statements' texts ("text": "..."), where the keys stand.
        static const std::regex statement(R"re("text"\s*:\s*"((?:[^"\\]|\\.)*)")re");
        const std::string file = text.str();
        std::vector<std::string> names;
        for (std::sregex_iterator it(file.begin(), file.end(), statement), end; it != end; ++it)
            for (const std::string& name : KeysIn((*it)[1].str()))
                names.push_back(name);
        EXPECT_FALSE(names.empty()) << entry.path() << " has no line from the table";
        for (const std::string& name : names) {
            const auto key = table.ParseKey(name);
            ASSERT_TRUE(key.has_value()) << entry.path() << " names [" << name << "]";
            // The texts in every language may name further keys, which must exist too.
            const DialogueTextRow& row = table.GetRow(*key);
            for (int column = 0; column < 9; ++column)
                for (const std::string& inner : KeysIn(std::string(row[column]))) {
                    EXPECT_TRUE(table.ParseKey(inner).has_value())
                        << name << " column " << column << " names [" << inner << "]";
                    EXPECT_NE(inner, name) << name << " names itself";
                }
        }
    }
    EXPECT_GT(files, 0);
}

// A translation names the same keys as the English text, as often: a name or a control a language
// leaves out, or one mistyped, would show the bracket or lose the name.
TEST(DialogueContent, EveryTextNamesTheSameKeysInEveryLanguage) {
    const DialogueTextTable& table = DialogueTextTable::Instance();
    int rows = 0;
    for (int id = 0; id < 10000; ++id) {
        const DialogueTextRow* row = table.FindRow(static_cast<DialogueTextKey>(id));
        if (row == nullptr) continue;
        ++rows;
        std::vector<std::string> english = KeysIn(std::string((*row)[0]));
        std::ranges::sort(english);
        for (int column = 1; column < 9; ++column) {
            std::vector<std::string> keys = KeysIn(std::string((*row)[column]));
            std::ranges::sort(keys);
            EXPECT_EQ(keys, english) << "row " << id << " column " << column;
        }
    }
    EXPECT_GT(rows, 0);
}

TEST(DialogueContent, EveryConversationFileLoads) {
    const fs::path content = fs::path(GLOAMWICK_SOURCE_DIR) / "content";
    const fs::path previous = engine::ContentFolder::root();
    engine::ContentFolder::SetRoot(content);
    for (const auto& entry : fs::recursive_directory_iterator(content / "graphs")) {
        if (entry.path().extension() != ".dialogue") continue;
        const std::string name = fs::relative(entry.path(), content).generic_string();
        EXPECT_NO_THROW(EXPECT_NE(engine::Resources::Load<behaviour::DialogueTreeAsset>(name), nullptr)
                        << name)
            << name;
    }
    engine::Engine::Reset();
    engine::ContentFolder::SetRoot(previous);
}

} // namespace
} // namespace gloamwick::testing
