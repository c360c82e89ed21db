#pragma once
#include "game/localisation/TextTable.h"
#include "game/localisation/UiTextKey.h"
#include "game/localisation/UiTextRow.h"

namespace gloamwick {

// The texts of menus, HUD, prompts and notices (content/text/ui.tsv). `UiTextKey` is generated from
// the same file.
class UiTextTable : public TextTable<UiTextKey, UiTextRow> {
  public:
    // The single table; the first call builds every row.
    static const UiTextTable& Instance();

  private:
    UiTextTable();
};

} // namespace gloamwick
