#pragma once
#include "game/localisation/TextTableRow.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace gloamwick {

// A row with one text per language, in the column order of the user-interface and dialogue tables.
// `TextColumnOf` (Language.h) tells which column a language reads.
class LanguageTextRow : public TextTableRow {
  public:
    static constexpr int kColumnCount = 9;

    // The texts in column order; each is kept without the white space around it.
    explicit LanguageTextRow(std::span<const std::string_view, kColumnCount> texts);

    std::string English;
    std::string French;
    std::string German;
    std::string Spanish;
    std::string Russian;
    std::string Portuguese;
    std::string Polish;
    std::string ChineseSimplified;
    std::string ChineseTraditional;

    int ColumnCount() const override { return kColumnCount; }
    std::string_view Column(int index) const override;

  private:
    // The fields in column order.
    static constexpr std::array<std::string LanguageTextRow::*, kColumnCount> kColumns = {
        &LanguageTextRow::English,
        &LanguageTextRow::French,
        &LanguageTextRow::German,
        &LanguageTextRow::Spanish,
        &LanguageTextRow::Russian,
        &LanguageTextRow::Portuguese,
        &LanguageTextRow::Polish,
        &LanguageTextRow::ChineseSimplified,
        &LanguageTextRow::ChineseTraditional,
    };
};

} // namespace gloamwick
