#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// Writes the button name of one game action into the text of its own object, for on-screen hints,
// and writes it again whenever the input type changes.
class ControlPromptLabel final : public engine::MonoBehaviour {
  public:
    // A GameAction value.
    int Action = 0;
    // For the four move actions: the localised move text rather than the fixed button name.
    bool UseLocalizedMoveText = true;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // Sets the label on each text component of the object: the mesh text, the text kit's label, the UI
    // text.
    void Refresh();

  private:
    void OnInputTypeChanged(int inputSource);
};

} // namespace gloamwick
