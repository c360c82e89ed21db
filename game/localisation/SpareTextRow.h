#pragma once
#include "game/localisation/TextTableRow.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace gloamwick {

// A row of the spare table (`SpareTextTable`): five columns, the third of which no other table has.
class SpareTextRow : public TextTableRow {
  public:
    static constexpr int kColumnCount = 5;

    // The texts in column order; each is kept without the white space around it.
    explicit SpareTextRow(std::span<const std::string_view, kColumnCount> texts);

    std::string English;
    std::string French;
    std::string Italian;
    std::string German;
    std::string Spanish;

    int ColumnCount() const override { return kColumnCount; }
    std::string_view Column(int index) const override;
    std::span<const std::string_view> ColumnNames() const override;

  private:
    static constexpr std::array<std::string SpareTextRow::*, kColumnCount> kColumns = {
        &SpareTextRow::English, &SpareTextRow::French,  &SpareTextRow::Italian,
        &SpareTextRow::German,  &SpareTextRow::Spanish,
    };
};

} // namespace gloamwick
