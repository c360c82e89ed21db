/*
 * Feeds tab-separated text tables to the parser and checks the rows it keeps and the issues it
 * reports. Most inputs are fixture files read as raw bytes; one is written inline so that its
 * columns can be counted in the source. A parse returns rows and issues together, so the tests
 * check both sides: a faulty line yields an issue with line and column and no row, while sound
 * lines are still kept.
 */
#include "tools/textgen/TextTableParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gloamwick::textgen {
namespace {

// The expected text columns in header order. With id and key in front, a full row has 2 + 3 = 5
// cells.
const std::vector<std::string> kColumns = {"English", "French", "German"};

std::string ReadFixture(const std::string& name) {
    // Binary mode keeps line ends and stray bytes as they are in the file; a translated CRLF would
    // hide what the parser has to deal with. If the file cannot be opened the test is marked as
    // failed, but the function still returns, with an empty text.
    std::ifstream in(std::string(GLOAMWICK_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// The name serves both as the path below the data directory and as the file name that the issues
// carry.
TextTableParseResult ParseFixture(const std::string& name) {
    return TextTableParser(name, kColumns).Parse(ReadFixture(name));
}

// Each broken file is reported once, at the place of its fault, with a message that says what is
// wrong. Columns count characters: "é" and "À" are one column each.
TEST(TextTableParser, ReportsWhatIsWrongAndWhere) {
    struct Case {
        const char* file;
        int line;
        int column;
        const char* message; // the start of the message
    };
    // Lines and columns count from 1. A fault in the key after a one-digit id is at column 3, past
    // the digit and the tab. Changing a fixture's earlier cells moves the expected column.
    const Case cases[] = {
        {"too-few-cells.tsv", 2, 20, "the row has 4 cells, expected 5 (id, key and 3 texts)"},
        {"too-many-cells.tsv", 2, 26, "the row has 6 cells, expected 5 (id, key and 3 texts); a tab inside"},
        {"duplicate-id.tsv", 3, 1, "id 1 is already used on line 2"},
        {"duplicate-key.tsv", 3, 3, "key Start is already used on line 2"},
        {"empty-text.tsv", 2, 15,
         "empty text in column French; write \\e for a text that is meant to be empty"},
        {"blank-text.tsv", 2, 21, "empty text in column German"},
        {"bad-escape.tsv", 2, 17, "unknown escape \\q"},
        {"trailing-backslash.tsv", 2, 26, "a backslash ends the text"},
        {"empty-marker-in-text.tsv", 2, 21, "\\e stands for an empty text and must be the whole cell"},
        {"bad-header.tsv", 1, 16, "header column 4 is \"German\", expected \"French\""},
        {"short-header.tsv", 1, 1, "the header has 4 columns, expected 5: id, key, English, French, German"},
        {"bad-id.tsv", 2, 1, "the id must be a whole number from 0 to 9999, found \"12a\""},
        {"id-too-large.tsv", 2, 1, "the id must be a whole number from 0 to 9999, found \"10000\""},
        {"bad-key.tsv", 2, 3, "the key must be a capital letter followed by letters and digits"},
        {"not-utf8.tsv", 2, 16, "byte 0xE9 is not UTF-8"},
        {"control-character.tsv", 2, 17, "raw control character U+000D"},
        {"no-header.tsv", 1, 1, "the file has no header row"},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("broken/") + c.file;
        const TextTableParseResult result = ParseFixture(name);
        // Must stop the test on failure, because the first issue is read right after it.
        ASSERT_EQ(result.Issues.size(), 1u) << name;
        const TextTableIssue& issue = result.Issues[0];
        EXPECT_EQ(issue.File, name);
        EXPECT_EQ(issue.Line, c.line) << name;
        EXPECT_EQ(issue.Column, c.column) << name;
        EXPECT_TRUE(issue.Message.starts_with(c.message)) << name << ": " << issue.Message;
        // The reported line must not also have produced a row, or a broken text could reach the
        // generated table.
        for (const TextTableSourceRow& row : result.Table.Rows)
            EXPECT_NE(row.Line, c.line) << name;
    }
}

TEST(TextTableParser, ReportsEveryFaultOfAFileAndKeepsOnlyTheSoundRows) {
    const TextTableParseResult result = TextTableParser("t.tsv", kColumns)
                                            .Parse("id\tkey\tEnglish\tFrench\tGerman\n"
                                                   "1\tStart\tStart\t\tStart\n"
                                                   "2\tStop\tStop\tArrêt\n"
                                                   "3\tGo\tGo\tAllez\tLos\n");
    ASSERT_EQ(result.Issues.size(), 2u);
    EXPECT_EQ(
        result.Issues[0].ToString(),
        "t.tsv:2:15: error: empty text in column French; write \\e for a text that is meant to be empty");
    EXPECT_EQ(result.Issues[1].ToString(),
              "t.tsv:3:18: error: the row has 4 cells, expected 5 (id, key and 3 texts)");
    // Two faulty lines do not stop the parse: the sound third row is still read.
    ASSERT_EQ(result.Table.Rows.size(), 1u);
    EXPECT_EQ(result.Table.Rows[0].Key, "Go");
}

// The conventions of the format: a byte-order mark, comment and blank lines, CRLF line ends, and the
// escapes for tab, line break, backslash and the deliberately empty text.
TEST(TextTableParser, ReadsEscapesAndTheFileConventions) {
    const TextTableParseResult result = ParseFixture("escapes.tsv");
    // The message is evaluated only when the check fails, that is, when there is a first issue to
    // print.
    ASSERT_TRUE(result.Issues.empty()) << result.Issues[0].ToString();
    EXPECT_EQ(result.Table.ColumnNames, kColumns);

    struct Expected {
        int id;
        const char* key;
        std::vector<std::string> texts;
        int line;
    };
    // The backslash between the two question marks keeps them from being read as a trigraph. The
    // spaces around "padded" survive, so the parser does not trim; the row classes do that later.
    const std::vector<Expected> expected = {
        {1, "Escapes", {"a\tb", "c\\d", "line\nbreak"}, 4},         {2, "Empty", {"", "", "x"}, 5},
        {3, "Quotes", {"\"quoted\" ?\?=", "it's", "\\\" \\\\"}, 6}, {4, "Backslash", {"C:\\", "x", "y"}, 9},
        {5, "After", {"é1 \u202Eright", " padded ", "中文"}, 10},
    };
    ASSERT_EQ(result.Table.Rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TextTableSourceRow& row = result.Table.Rows[i];
        EXPECT_EQ(row.Id, expected[i].id);
        EXPECT_EQ(row.Key, expected[i].key);
        EXPECT_EQ(row.Texts, expected[i].texts) << row.Key;
        EXPECT_EQ(row.Line, expected[i].line) << row.Key;
    }
}

} // namespace
} // namespace gloamwick::textgen
