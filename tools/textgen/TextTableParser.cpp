/*
 * Turns the tab-separated text of a content file into table rows plus a list of issues. Each line
 * passes a character check, is cut into cells, and is then read as the header, if none has been
 * accepted yet, or as a row. A faulty row is reported and left out while reading goes on, so one
 * run can show many faults; a wrong header ends the run. Columns in issues count characters, which
 * works because the character check lets only well-formed UTF-8 through to the later steps.
 */
#include "tools/textgen/TextTableParser.h"

#include "game/localisation/TrimText.h"

#include <cstddef>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

namespace gloamwick::textgen {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A cell of a line and the character column where it starts.
struct Cell {
    // Points into the line it was cut from; Unescape works out the cell's place from that address.
    std::string_view Text;
    int Column = 1;
};

// Length of the well-formed UTF-8 sequence at the start of text (not empty); 0 when the bytes there
// are none (a stray continuation byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t Utf8Length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    char32_t codePoint = 0;
    // The lowest code point that needs this many bytes; a lower result is an overlong form, such
    // as C0 80 for U+0000.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

std::string Hex(unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Compares plain ASCII ranges, so the answer doesn't depend on the locale and accented letters are
// refused.
bool IsKeyName(std::string_view name) {
    if (name.empty() || name[0] < 'A' || name[0] > 'Z') return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::optional<int> ParseId(std::string_view text) {
    // Nine digits at most keep the sum below within an int. Leading zeros pass, so 007 and 7 are
    // the same id.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int id = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        id = id * 10 + (c - '0');
    }
    if (id > TextTableParser::kMaxId) return std::nullopt;
    return id;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Reads one file once: the header flag and the maps of used ids and keys carry over from line to
// line and are not reset. It holds references to the parser's fields and the caller's result, so
// it must not outlive them.
class FileReader {
  public:
    FileReader(const std::string& fileName, const std::vector<std::string>& textColumns,
               TextTableParseResult& result)
        : fileName_(fileName), textColumns_(textColumns), result_(result) {}

    void Read(std::string_view contents) {
        // Left in place, the mark would become part of the first cell, which would then not match
        // "id".
        if (contents.starts_with(kByteOrderMark)) contents.remove_prefix(kByteOrderMark.size());
        int lineNumber = 0;
        while (!contents.empty()) {
            const std::size_t end = contents.find('\n');
            std::string_view line = contents.substr(0, end);
            // A last line without a line break is still read, and a closing line break adds no
            // empty line.
            contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
            ++lineNumber;
            // Has to come before the character check, which would report the carriage return of a
            // CRLF file as a control character.
            if (line.ends_with('\r')) line.remove_suffix(1);
            // The check runs first, so comment lines are held to it too. Skipped lines still count
            // in lineNumber, which keeps issues on the line an editor shows.
            if (!CheckCharacters(line, lineNumber) || IsBlank(line) || line.starts_with('#')) continue;
            const std::vector<Cell> cells = SplitCells(line);
            if (!headerRead_) {
                // Without a matching header the cells of later rows can't be told apart, so
                // nothing more is read.
                if (!ReadHeader(cells, lineNumber)) return;
                headerRead_ = true;
            } else {
                ReadRow(cells, line, lineNumber);
            }
        }
        if (!headerRead_) Report(1, 1, "the file has no header row (id, key and the text columns)");
    }

  private:
    void Report(int line, int column, std::string message) {
        result_.Issues.push_back({fileName_, line, column, std::move(message)});
    }

    // Raw control characters (a tab is the cell separator) and bytes that are not UTF-8 have no
    // business in a text file; the line is left out when it holds one.
    bool CheckCharacters(std::string_view line, int lineNumber) {
        int column = 1;
        for (std::size_t i = 0; i < line.size(); ++column) {
            const auto byte = static_cast<unsigned char>(line[i]);
            if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
                Report(lineNumber, column,
                       "raw control character U+" + Hex(byte, 4) + "; write a line break as \\n");
                return false;
            }
            const std::size_t length = Utf8Length(line.substr(i));
            if (length == 0) {
                Report(lineNumber, column,
                       "byte 0x" + Hex(byte, 2) + " is not UTF-8; save the file as UTF-8");
                return false;
            }
            i += length;
        }
        return true;
    }

    static std::vector<Cell> SplitCells(std::string_view line) {
        std::vector<Cell> cells;
        int column = 1;
        std::size_t start = 0;
        for (std::size_t i = 0;; ++i) {
            // The loop goes one step past the last character to close the final cell, and tests
            // for the end before it looks at line[i]. A line "a", tab gives two cells, the second
            // empty.
            if (i == line.size() || line[i] == '\t') {
                cells.push_back({line.substr(start, i - start), column});
                if (i == line.size()) break;
                start = i + 1;
                column = CharColumn(line, start);
            }
        }
        return cells;
    }

    // The character column of a byte offset in a line that is well-formed UTF-8.
    static int CharColumn(std::string_view line, std::size_t offset) {
        int column = 1;
        // Continuation bytes are passed over, so after a two-byte character, at offset 2, the
        // column is 2.
        for (std::size_t i = 0; i < offset; ++i)
            if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
        return column;
    }

    // Names must match exactly and in order, with no trimming; the first difference is reported
    // and ends the comparison.
    bool ReadHeader(const std::vector<Cell>& cells, int lineNumber) {
        std::vector<std::string> expected = {"id", "key"};
        expected.insert(expected.end(), textColumns_.begin(), textColumns_.end());
        std::string list;
        for (const std::string& name : expected)
            list += (list.empty() ? "" : ", ") + name;
        if (cells.size() != expected.size()) {
            Report(lineNumber, 1,
                   "the header has " + std::to_string(cells.size()) + " columns, expected " +
                       std::to_string(expected.size()) + ": " + list);
            return false;
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].Text != expected[i]) {
                Report(lineNumber, cells[i].Column,
                       "header column " + std::to_string(i + 1) + " is " + Quoted(cells[i].Text) +
                           ", expected " + Quoted(expected[i]) + " (the columns are: " + list + ")");
                return false;
            }
        }
        result_.Table.ColumnNames = textColumns_;
        return true;
    }

    void ReadRow(const std::vector<Cell>& cells, std::string_view line, int lineNumber) {
        const std::size_t expected = textColumns_.size() + 2;
        if (cells.size() != expected) {
            // Points at the tab before the first surplus cell, or just past the end of the line
            // when cells are missing.
            const int column =
                cells.size() > expected ? cells[expected].Column - 1 : CharColumn(line, line.size());
            Report(lineNumber, column,
                   "the row has " + std::to_string(cells.size()) + " cells, expected " +
                       std::to_string(expected) + " (id, key and " + std::to_string(textColumns_.size()) +
                       " texts)" + (cells.size() > expected ? "; a tab inside a text is written \\t" : ""));
            return;
        }
        // Compared again at the end: a row is kept only if nothing was reported since, yet its
        // other cells are still checked after a first fault.
        const std::size_t issuesBefore = result_.Issues.size();
        TextTableSourceRow row;
        row.Line = lineNumber;

        if (const std::optional<int> id = ParseId(cells[0].Text)) {
            row.Id = *id;
            // emplace leaves an existing entry alone, so a third use also names the line of the
            // first. Ids of rows that are later rejected stay taken.
            if (const auto [used, fresh] = idLines_.emplace(*id, lineNumber); !fresh)
                Report(lineNumber, cells[0].Column,
                       "id " + std::to_string(*id) + " is already used on line " +
                           std::to_string(used->second));
        } else {
            Report(lineNumber, cells[0].Column,
                   "the id must be a whole number from 0 to " + std::to_string(TextTableParser::kMaxId) +
                       ", found " + Quoted(cells[0].Text));
        }

        row.Key = std::string(cells[1].Text);
        if (!IsKeyName(row.Key)) {
            Report(lineNumber, cells[1].Column,
                   "the key must be a capital letter followed by letters and digits, found " +
                       Quoted(row.Key));
        } else if (const auto [used, fresh] = keyLines_.emplace(row.Key, lineNumber); !fresh) {
            Report(lineNumber, cells[1].Column,
                   "key " + row.Key + " is already used on line " + std::to_string(used->second));
        }

        for (std::size_t i = 2; i < cells.size(); ++i) {
            std::optional<std::string> text = Unescape(cells[i], line, lineNumber);
            // Skipping a cell shifts the texts after it, which does no harm: Unescape has reported
            // an issue whenever it returns nothing, so the row is dropped.
            if (!text) continue;
            // Looks at the text after its escapes are replaced; only a cell that is exactly \e may
            // come out empty. Texts start at the third cell, hence i - 2 for the column name.
            if (cells[i].Text != "\\e" && TrimText(*text).empty())
                Report(lineNumber, cells[i].Column,
                       "empty text in column " + textColumns_[i - 2] +
                           "; write \\e for a text that is meant to be empty");
            row.Texts.push_back(std::move(*text));
        }

        if (result_.Issues.size() == issuesBefore) result_.Table.Rows.push_back(std::move(row));
    }

    // The cell's text with its escapes replaced: \t a tab, \n a line break, \\ a backslash; a cell that
    // is exactly \e is the empty text. Any other backslash is an error.
    std::optional<std::string> Unescape(const Cell& cell, std::string_view line, int lineNumber) {
        if (cell.Text == "\\e") return std::string();
        std::string text;
        bool ok = true;
        // Valid only because the cell is a view into this same line; with a copied cell the two
        // pointers would be unrelated.
        const std::size_t cellOffset = static_cast<std::size_t>(cell.Text.data() - line.data());
        for (std::size_t i = 0; i < cell.Text.size(); ++i) {
            if (cell.Text[i] != '\\') {
                text += cell.Text[i];
                continue;
            }
            const int column = CharColumn(line, cellOffset + i);
            if (i + 1 == cell.Text.size()) {
                Report(lineNumber, column, "a backslash ends the text; write \\\\ for a backslash");
                return std::nullopt;
            }
            // Stepping over the escaped character here keeps it from being read again: two
            // backslashes and an n give a backslash and an n, not a line break.
            const char next = cell.Text[++i];
            if (next == 't') {
                text += '\t';
            } else if (next == 'n') {
                text += '\n';
            } else if (next == '\\') {
                text += '\\';
            } else if (next == 'e') {
                Report(lineNumber, column, "\\e stands for an empty text and must be the whole cell");
                ok = false;
            } else {
                // Takes the whole character, so the message never holds half a UTF-8 sequence. The
                // length can't be 0, since the line has passed CheckCharacters.
                const std::string_view escaped = cell.Text.substr(i, Utf8Length(cell.Text.substr(i)));
                Report(lineNumber, column,
                       "unknown escape \\" + std::string(escaped) +
                           "; the escapes are \\t, \\n, \\\\ and \\e");
                ok = false;
                // The loop adds the last step itself: for a two-byte character i moves by one here
                // and one there.
                i += escaped.size() - 1;
            }
        }
        if (!ok) return std::nullopt;
        return text;
    }

    const std::string& fileName_;
    const std::vector<std::string>& textColumns_;
    TextTableParseResult& result_;
    bool headerRead_ = false;
    // Each id or key with the line that first used it, for the duplicate messages.
    std::map<int, int> idLines_;
    std::map<std::string, int> keyLines_;
};

} // namespace

TextTableParser::TextTableParser(std::string fileName, std::vector<std::string> textColumns)
    : fileName_(std::move(fileName)), textColumns_(std::move(textColumns)) {}

// Each call gets a fresh reader, so ids and keys need to be unique only within one file. Callers
// have to look at Issues, because the table may lack the rows that were at fault.
TextTableParseResult TextTableParser::Parse(std::string_view contents) const {
    TextTableParseResult result;
    FileReader(fileName_, textColumns_, result).Read(contents);
    return result;
}

} // namespace gloamwick::textgen
