#pragma once
#include "game/localisation/LanguageTextRow.h"

namespace gloamwick {

// A row of the user-interface table (`UiTextTable`).
class UiTextRow : public LanguageTextRow {
  public:
    using LanguageTextRow::LanguageTextRow;
    std::span<const std::string_view> ColumnNames() const override;
};

} // namespace gloamwick
