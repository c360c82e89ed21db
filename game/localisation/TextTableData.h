#pragma once
#include <span>
#include <string_view>

namespace gloamwick {

// The contents of one text table as the text generator (tools/textgen) writes them from the table's
// content file under content/text/. Everything here is constant data compiled into the game; the
// table classes build their rows from it on first use.
struct TextTableEntry {
    int Id;                                  // the row's index, which is also its key's value
    std::string_view Name;                   // the key's name
    std::span<const std::string_view> Texts; // one text per column, as written in the content file
};

struct TextTableData {
    std::span<const std::string_view> ColumnNames;
    std::span<const TextTableEntry> Entries; // in id order
};

// Written by the generator, one per content file.
const TextTableData& UiTextTableData();
const TextTableData& DialogueTextTableData();
const TextTableData& SpareTextTableData();

} // namespace gloamwick
