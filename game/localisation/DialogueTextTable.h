#pragma once
#include "game/localisation/DialogueTextKey.h"
#include "game/localisation/DialogueTextRow.h"
#include "game/localisation/TextTable.h"

namespace gloamwick {

// The texts that dialogues and scripted messages show (content/text/dialogue.tsv); dialogue statements
// name them in brackets. `DialogueTextKey` is generated from the same file.
class DialogueTextTable : public TextTable<DialogueTextKey, DialogueTextRow> {
  public:
    // The single table; the first call builds every row.
    static const DialogueTextTable& Instance();

  private:
    DialogueTextTable();
};

} // namespace gloamwick
