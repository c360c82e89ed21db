#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace gloamwick {

// The switchable HUD and prompt objects of a screen, shown one layout (0 to 8) at a time. Screens
// never show or hide these objects themselves: they pass their layout number to Show. Objects 47 to
// 50 (group A) and 51, 52 (group B) are shown by the layouts that name them; 1 to 46 are hidden by
// every layout. The layout is applied again whenever the input type changes.
class HudLayout : public engine::MonoBehaviour {
  public:
    static constexpr int kObjectCount = 52;

    // HUD objects 1 to 52, in order; missing or unassigned entries are skipped.
    std::vector<engine::Ref<engine::GameObject>> Objects;
    int CurrentLayout = 0;

    // Stores the layout (any number) and applies it: everything hidden, then its groups shown.
    void Show(int layout);
    void OnInputTypeChanged(int inputType);

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void SetObject(int number, bool active);
};

} // namespace gloamwick
