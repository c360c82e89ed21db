#pragma once
#include "tools/textgen/TextTableIssue.h"
#include "tools/textgen/TextTableSource.h"

#include <string>
#include <string_view>
#include <vector>

namespace gloamwick::textgen {

struct TextTableParseResult {
    TextTableSource Table;
    std::vector<TextTableIssue> Issues; // the table may be used only when there are none
};

// Reads and checks a text table's content file (the format is described in docs/text-tables.md):
// UTF-8, tab-separated, a header row of "id", "key" and the text columns, then one row per key.
// Every fault of the file is reported, not only the first, so that one run shows a translator all
// there is to fix.
class TextTableParser {
  public:
    // Ids run from 0 to this; a row index is its id, so a far larger one would be a typing slip that
    // blows the table up.
    static constexpr int kMaxId = 9999;

    // textColumns: the names that the header must give the text columns, in this order.
    TextTableParser(std::string fileName, std::vector<std::string> textColumns);

    TextTableParseResult Parse(std::string_view contents) const;

  private:
    std::string fileName_;
    std::vector<std::string> textColumns_;
};

} // namespace gloamwick::textgen
