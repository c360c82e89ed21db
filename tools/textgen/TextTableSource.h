#pragma once
#include <string>
#include <vector>

namespace gloamwick::textgen {

// One row of a text table's content file, as read and checked.
struct TextTableSourceRow {
    int Id = 0;
    std::string Key;
    std::vector<std::string> Texts; // unescaped, one per text column
    int Line = 0;                   // where the row stands in the file
};

// A text table's content file, as read and checked.
struct TextTableSource {
    std::vector<std::string> ColumnNames; // the text columns, without "id" and "key"
    std::vector<TextTableSourceRow> Rows; // in file order
};

} // namespace gloamwick::textgen
