#pragma once
#include "game/localisation/SpareTextKey.h"
#include "game/localisation/SpareTextRow.h"
#include "game/localisation/TextTable.h"

namespace gloamwick {

// A small table of its own shape (content/text/spare.tsv) that the game keeps but never reads.
// `SpareTextKey` is generated from the same file.
class SpareTextTable : public TextTable<SpareTextKey, SpareTextRow> {
  public:
    // The single table; the first call builds every row.
    static const SpareTextTable& Instance();

  private:
    SpareTextTable();
};

} // namespace gloamwick
