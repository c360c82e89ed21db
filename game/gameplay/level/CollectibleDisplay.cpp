/*
 * Starts a collectible's marker animation at most once for each show-once flag. Collect checks its
 * inputs, restarts the counter, fires the trigger and then sets both the palette flag, which
 * blocks later calls, and Shown, which CollectibleStateHook reads on state entry.
 */
#include "game/gameplay/level/CollectibleDisplay.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/animation/Animator.h"
#include "game/core/ColorPalette.h"
#include "game/core/GameManager.h"

#include <stdexcept>
#include <string>

namespace gloamwick {

GLOAMWICK_CLASS(CollectibleDisplay, engine::MonoBehaviour) {}

void CollectibleDisplay::Awake() {
    Animator = GetComponent<engine::Animator>();
}

void CollectibleDisplay::Collect(int index) {
    if (GameManager::Instance() == nullptr)
        throw engine::NullReferenceException("CollectibleDisplay: no GameManager");
    ColorPalette* palette = GameManager::ColorPalette();
    if (palette == nullptr)
        throw engine::NullReferenceException("CollectibleDisplay: no ColorPalette on the GameManager");
    auto& flags = palette->ShownOnce;
    if (index < 0 || index >= static_cast<int>(flags.size()))
        throw std::out_of_range("CollectibleDisplay.Collect: marker " + std::to_string(index) +
                                " is not one of the " + std::to_string(flags.size()) + " show-once flags");
    // A reference, so that setting it below writes into the palette itself.
    bool& flag = flags[static_cast<std::size_t>(index)];
    if (flag) return;
    // The counter goes back to 0 before the trigger, because CounterStateHook adds 1 to whatever
    // value it finds.
    Animator->SetInteger(kCounter, 0);
    Animator->SetTrigger(kStartTrigger);
    flag = true;
    Shown = true;
}

void CollectibleDisplay::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Shown", Shown);
}

} // namespace gloamwick
