#pragma once
#include "game/localisation/LocalizedText.h"

#include <string_view>

namespace gloamwick {

// A localized label that shows the level text, a separator and a number: the active scene's build index,
// read at each refresh, or a number set in the content. It ignores Key: its text is always the level
// text. Sprite targets show the level text's sprite.
class LocalizedNumberText : public LocalizedText {
  public:
    static constexpr std::string_view Separator = " ";

    bool UseSceneIndex = false;
    // Overwritten with the scene's build index at each refresh while UseSceneIndex is set.
    int Number = 0;

    // Needs the scene loader as well as the localisation service; without either it does nothing.
    void Refresh() override;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
