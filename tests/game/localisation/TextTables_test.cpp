/*
 * Checks the built-in text tables for interface, dialogue and spare texts against the content they
 * must carry. Rows are reached through one shared instance per table, by key or by exact key name,
 * and a text is then picked by column number, column name or field. The two ways to a row fail
 * differently: an unknown key throws, while an unknown name logs a line and gives null. The last
 * tests build rows directly to check trimming and unknown columns.
 */
#include "game/localisation/DialogueTextTable.h"
#include "game/localisation/Language.h"
#include "game/localisation/SpareTextTable.h"
#include "game/localisation/TextTableLog.h"
#include "game/localisation/UiTextTable.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gloamwick {
namespace {

// Collects what the tables log while a test runs.
class TextTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Installing a sink returns the one it replaces. Each line is copied into a string,
        // because a view may not outlive the call that passes it.
        previous_ = TextTableLog::SetSink([this](std::string_view line) { logged_.emplace_back(line); });
    }
    // The sink captures this fixture, so leaving it installed would let a later log call write
    // into a destroyed object.
    void TearDown() override { TextTableLog::SetSink(previous_); }

    // Also used to show that a lookup stayed silent, by checking that it is empty.
    std::vector<std::string> logged_;

  private:
    TextTableLog::Sink previous_;
};

// Turns any number into a key, including numbers without a row, which the failure tests need.
UiTextKey Ui(int id) {
    return static_cast<UiTextKey>(id);
}

// The ids that the game's code passes as constants: labels, prompts, notices, settings texts.
TEST_F(TextTablesTest, EveryIdTheCodeUsesHasATextInEveryLanguage) {
    const UiTextTable& table = UiTextTable::Instance();
    for (int id : {80,  85,  86,  87,  95,  147, 148, 149, 168, 169, 172,
                   173, 176, 177, 178, 179, 182, 230, 232, 233, 239}) {
        // A missing row throws here and fails the test, so the loop covers both a lost row and an
        // empty text.
        const UiTextRow& row = table.GetRow(Ui(id));
        for (int column = 0; column < row.ColumnCount(); ++column)
            EXPECT_FALSE(row[column].empty()) << "id " << id << ", column " << row.ColumnNames()[column];
    }
}

// Each language reads its own column: the content's header, the row's fields and the language
// numbers all agree. A swap anywhere would show one language the texts of another.
TEST_F(TextTablesTest, EachLanguageReadsItsOwnColumn) {
    struct Case {
        Language language;
        // A pointer to the row's field, so one loop can compare each field with the column that
        // should hold the same text.
        std::string LanguageTextRow::*field;
        std::string_view columnName;
    };
    // Listed in a different order from the columns: German comes first here but is column 2 in a
    // row, after English and French.
    const std::array<Case, 9> cases = {{
        {Language::German, &LanguageTextRow::German, "German"},
        {Language::English, &LanguageTextRow::English, "English"},
        {Language::Spanish, &LanguageTextRow::Spanish, "Spanish"},
        {Language::French, &LanguageTextRow::French, "French"},
        {Language::Polish, &LanguageTextRow::Polish, "Polish"},
        {Language::Portuguese, &LanguageTextRow::Portuguese, "Portuguese"},
        {Language::Russian, &LanguageTextRow::Russian, "Russian"},
        {Language::ChineseSimplified, &LanguageTextRow::ChineseSimplified, "ChineseSimplified"},
        {Language::ChineseTraditional, &LanguageTextRow::ChineseTraditional, "ChineseTraditional"},
    }};
    const UiTextRow& ui = UiTextTable::Instance().GetRow(UiTextKey::ServiceUnavailable);
    // This row is empty in every language, so it can only confirm the header names; the comparison
    // of texts rests on the interface row.
    const DialogueTextRow& dialogue = DialogueTextTable::Instance().GetRow(DialogueTextKey::None);
    for (const Case& c : cases) {
        const int column = TextColumnOf(c.language);
        EXPECT_EQ(ui.ColumnNames()[column], c.columnName);
        EXPECT_EQ(dialogue.ColumnNames()[column], c.columnName);
        // Reading by number, by field and by name must meet at the same text, which ties the three
        // mappings together.
        EXPECT_EQ(ui[column], ui.*c.field) << c.columnName;
        EXPECT_EQ(ui.ColumnByName(c.columnName), ui.*c.field);
    }
    // A stored number outside the languages reads English.
    EXPECT_EQ(TextColumnOf(static_cast<Language>(9)), 0);
    EXPECT_EQ(TextColumnOf(static_cast<Language>(-1)), 0);
}

// A few texts in their languages, which catches a content file whose columns are filled in the
// wrong order under a correct header.
TEST_F(TextTablesTest, AnswersTextsByIdInTheirLanguages) {
    struct Case {
        int id;
        Language language;
        std::string_view text;
    };
    // Id 80 appears in both Chinese scripts with texts that differ in their characters, so
    // swapping those two columns is caught as well.
    const Case cases[] = {
        {176, Language::German, "Verstecken"},
        {176, Language::French, "Se cacher"},
        {182, Language::English, "Use"},
        {80, Language::Russian, "Уровень"},
        {173, Language::Polish, "Wyjdź"},
        {80, Language::Portuguese, "Nível"},
        {182, Language::Spanish, "Usar"},
        {80, Language::ChineseSimplified, "关卡"},
        {80, Language::ChineseTraditional, "關卡"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UiTextTable::Instance().GetRow(Ui(c.id))[TextColumnOf(c.language)], c.text)
            << "id " << c.id;
}

TEST_F(TextTablesTest, AKeyWithoutARowIsOutOfRange) {
    const UiTextTable& table = UiTextTable::Instance();
    EXPECT_EQ(table.GetRow(Ui(239)).English, "Move"); // the last row
    // One past the last row, a gap between used ids, zero, a negative number and a number far
    // beyond the table.
    for (int id : {240, 81, 0, -1, 100000})
        EXPECT_THROW(table.GetRow(Ui(id)), std::out_of_range) << id;
    // Zero is a real key in the dialogue table but has no row in this one.
    EXPECT_THROW(SpareTextTable::Instance().GetRow(static_cast<SpareTextKey>(0)), std::out_of_range);
    EXPECT_TRUE(logged_.empty());
}

TEST_F(TextTablesTest, LooksRowsUpByTheExactKeyName) {
    const UiTextTable& table = UiTextTable::Instance();
    // Compares addresses: the lookup by name must lead to the very row that the key gives, not to
    // an equal one.
    EXPECT_EQ(table.GetRow("PromptHide"), &table.GetRow(UiTextKey::PromptHide));
    EXPECT_EQ(table.ParseKey("PromptHide"), UiTextKey::PromptHide);
    EXPECT_EQ(table.KeyName(UiTextKey::PromptHide), "PromptHide");
    // A key without a row is named by its number instead of throwing, which makes it usable in
    // messages.
    EXPECT_EQ(table.KeyName(Ui(81)), "81");
    EXPECT_TRUE(logged_.empty());

    // Wrong case, an id written as text, an empty name and a trailing space: names are matched
    // exactly, with no trimming and no conversion.
    for (std::string_view name : {"prompthide", "176", "", "PromptHide "}) {
        // Cleared for each name so that the count below belongs to this lookup alone.
        logged_.clear();
        EXPECT_EQ(table.GetRow(name), nullptr) << name;
        ASSERT_EQ(logged_.size(), 1u) << name;
        EXPECT_TRUE(logged_[0].starts_with(std::string(name) + " is not a key of UiTextTable")) << logged_[0];
    }
    EXPECT_EQ(DialogueTextTable::Instance().GetRow("None"),
              &DialogueTextTable::Instance().GetRow(DialogueTextKey::None));
}

TEST_F(TextTablesTest, EachTableIsBuiltOnce) {
    EXPECT_EQ(&UiTextTable::Instance(), &UiTextTable::Instance());
    EXPECT_EQ(&DialogueTextTable::Instance(), &DialogueTextTable::Instance());
    EXPECT_EQ(&SpareTextTable::Instance(), &SpareTextTable::Instance());
}

// Dialogue key 0 is the message without a text: the panel covers the screen and shows no line.
TEST_F(TextTablesTest, DialogueKeyZeroIsEmptyInEveryLanguage) {
    const DialogueTextRow& row = DialogueTextTable::Instance().GetRow(static_cast<DialogueTextKey>(0));
    for (int column = 0; column < row.ColumnCount(); ++column)
        EXPECT_EQ(row[column], "") << column;
}

// Trimming happens when the row is built. It covers Unicode spaces as well as the ASCII ones, and
// it touches only the ends: spaces and line breaks inside a text are kept.
TEST(TextTableRow, KeepsTextsWithoutTheWhiteSpaceAroundThem) {
    struct Case {
        std::string_view stored;
        std::string_view kept;
    };
    const Case cases[] = {
        {"  Hide  ", "Hide"},
        {"\tHide\n", "Hide"},
        {"\r\n Pick up \v\f", "Pick up"},
        {"\u3000躲起来\u00A0", "躲起来"}, // ideographic and no-break space
        {"\u2009Objet bonus trouvé\u00A0!\u202F", "Objet bonus trouvé\u00A0!"}, // inner space stays
        {"Two  words\nand a line", "Two  words\nand a line"},
        {" \n\t ", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::array<std::string_view, LanguageTextRow::kColumnCount> texts;
        // The same text goes into every column, so a column that skipped the trimming would show
        // up.
        texts.fill(c.stored);
        const UiTextRow row(texts);
        for (int column = 0; column < row.ColumnCount(); ++column)
            EXPECT_EQ(row[column], c.kept) << c.stored;
    }
}

TEST(TextTableRow, AnswersTheEmptyStringForAColumnItDoesNotHave) {
    // The position decides the language: "de" at index 2 is what the name German must find.
    const std::array<std::string_view, 9> texts = {"en", "fr", "de", "es", "ru", "pt", "pl", "zh", "tw"};
    const DialogueTextRow row(texts);
    EXPECT_EQ(row.ColumnCount(), 9);
    EXPECT_EQ(row[8], "tw");
    EXPECT_EQ(row[9], "");
    // Both neighbours of the valid range 0 to 8 give an empty text rather than reading outside the
    // row.
    EXPECT_EQ(row[-1], "");
    EXPECT_EQ(row.ColumnByName("German"), "de");
    EXPECT_EQ(row.ColumnByName("german"), "");
    EXPECT_EQ(row.ColumnByName(""), "");
    // The printed form has one line per column, name and then text, in column order.
    EXPECT_TRUE(row.ToString().starts_with("English: en\nFrench: fr\nGerman: de\n")) << row.ToString();

    // The spare table has five columns in an order of its own. Index 2 is Italian here but German
    // in the other tables, so a column number from one kind of row must not be used on the other.
    const std::array<std::string_view, 5> spareTexts = {" en ", "fr", "it", "de", "es"};
    const SpareTextRow spare(spareTexts);
    EXPECT_EQ(spare.ColumnCount(), 5);
    EXPECT_EQ(spare[0], "en");
    EXPECT_EQ(spare[2], "it");
    EXPECT_EQ(spare.ColumnByName("Italian"), "it");
    EXPECT_EQ(spare[5], "");
    EXPECT_EQ(spare.ColumnByName("Polish"), "");
}

} // namespace
} // namespace gloamwick
