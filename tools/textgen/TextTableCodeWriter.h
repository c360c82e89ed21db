#pragma once
#include "tools/textgen/TextTableSource.h"

#include <string>
#include <string_view>

namespace gloamwick::textgen {

// Writes the C++ of one checked text table: a header with the key enumeration (a key's value is its
// row's id) and a source with the table's contents as constant data (game/localisation/TextTableData.h).
class TextTableCodeWriter {
  public:
    // enumName: the key enumeration, e.g. UiTextKey; dataFunction: the function that answers the
    // contents, e.g. UiTextTableData; sourceLabel: the content file, named in the generated comments.
    TextTableCodeWriter(std::string enumName, std::string dataFunction, std::string sourceLabel);

    std::string Header(const TextTableSource& table) const;
    std::string Source(const TextTableSource& table) const;

    // The text as the body of a C++ string literal. Everything outside printable ASCII is written as
    // octal escapes, so the generated code reads the same under any source character set and no
    // text can smuggle bidirectional controls into it.
    static std::string EscapeLiteral(std::string_view text);

  private:
    std::string enumName_;
    std::string dataFunction_;
    std::string sourceLabel_;
};

} // namespace gloamwick::textgen
