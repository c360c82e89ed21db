#pragma once
#include <span>
#include <string>
#include <string_view>

namespace gloamwick {

// What every row of every text table answers, whatever its columns: the rows of the user-interface
// and dialogue tables have one column per language, the spare table's rows five columns of their own.
class TextTableRow {
  public:
    virtual ~TextTableRow() = default;

    virtual int ColumnCount() const = 0;
    // The column's text; an index outside the row answers the empty string.
    virtual std::string_view Column(int index) const = 0;
    std::string_view operator[](int index) const { return Column(index); }
    // The text of the column with exactly this name (case matters); no such column answers the empty
    // string.
    std::string_view ColumnByName(std::string_view name) const;
    // The names of the columns in column order, as the table's content file gives them.
    virtual std::span<const std::string_view> ColumnNames() const = 0;
    // Every column as "Name: text" and a line break, in column order; for logs and test failures.
    std::string ToString() const;

  protected:
    TextTableRow() = default;
    TextTableRow(const TextTableRow&) = default;
    TextTableRow& operator=(const TextTableRow&) = default;
};

} // namespace gloamwick
