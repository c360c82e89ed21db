/*
 * Applies a layout by hiding every object and then showing the groups it names, so nothing of the
 * previous layout stays on. The stored number lets a change of input type run the same steps
 * again, and the panel listens for that change only between OnEnable and OnDisable.
 */
#include "game/presentation/HudLayout.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "game/core/GameEvents.h"

namespace gloamwick {

namespace {
// Which groups a layout shows; numbers outside 0..8 show none.
bool ShowsGroupA(int layout) {
    // Together with group B below: layout 0 shows only A, 3 only B, 2 and 5 to 7 both, and 1, 4
    // and 8 neither.
    return layout == 0 || layout == 2 || (layout >= 5 && layout <= 7);
}
bool ShowsGroupB(int layout) {
    return (layout >= 2 && layout <= 3) || (layout >= 5 && layout <= 7);
}
} // namespace

void HudLayout::SetObject(int number, bool active) {
    // Numbers start at 1. A number of 0 wraps to the largest index and fails the same check as one
    // past the list.
    const auto index = static_cast<std::size_t>(number - 1);
    if (index >= Objects.size()) return;
    if (engine::GameObject* object = Objects[index].get()) object->SetActive(active);
}

void HudLayout::Show(int layout) {
    CurrentLayout = layout;
    for (int number = 1; number <= kObjectCount; ++number)
        SetObject(number, false);
    if (ShowsGroupA(layout))
        for (int number = 47; number <= 50; ++number)
            SetObject(number, true);
    if (ShowsGroupB(layout))
        for (int number = 51; number <= 52; ++number)
            SetObject(number, true);
}

void HudLayout::OnInputTypeChanged(int /*inputType*/) {
    Show(CurrentLayout);
}

void HudLayout::OnEnable() {
    GameEvents::add_InputTypeChanged({this, &HudLayout::OnInputTypeChanged});
}

void HudLayout::OnDisable() {
    GameEvents::remove_InputTypeChanged({this, &HudLayout::OnInputTypeChanged});
}

void HudLayout::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("Objects", Objects);
    visitor.Field("CurrentLayout", CurrentLayout);
}

GLOAMWICK_CLASS(HudLayout, engine::MonoBehaviour) {}

} // namespace gloamwick
