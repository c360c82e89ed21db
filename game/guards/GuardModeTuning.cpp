/*
 * Applies the game mode's changes to one guard. Apply tests two independent switches: one turns
 * off the renderers that sit beside lights, the other sets tuning values and silences listeners in
 * the guard's day or night event. The settings are read once and not kept, and nothing here
 * restores what was changed.
 */
#include "game/guards/GuardModeTuning.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UnityEvent.h"
#include "engine/rendering/Renderer.h"
#include "game/core/ModeSettings.h"
#include "game/gameplay/level/DayNightVariant.h"
#include "game/guards/GuardController.h"
#include "kits/lights/RadialLight.h"

#include <limits>

namespace gloamwick {

void GuardModeTuning::Apply(GuardController& guard, const ModeSettings& settings) {
    if (settings.HideGuardCones) HideCones(guard, settings.ConesUnderGrandparent);
    if (settings.TuneGuards) Tune(guard, settings.ResetGuardValue, settings.CutNightReaction);
}

void GuardModeTuning::HideCones(GuardController& guard, bool underGrandparent) {
    engine::Transform* top = guard.transform()->root();
    if (underGrandparent) {
        engine::Transform* parent = guard.transform()->parent();
        // Without a grandparent the search stays at the root: for Level/Group/Guard it starts at
        // Level, for Group/Guard at Group.
        if (parent != nullptr && parent->parent() != nullptr) top = parent->parent();
    }
    for (lights::RadialLight* light : top->gameObject()->GetComponentsInChildren<lights::RadialLight>(true))
        for (engine::Renderer* renderer : light->gameObject()->GetComponents<engine::Renderer>())
            renderer->SetEnabled(false);
}

void GuardModeTuning::Tune(GuardController& guard, bool resetValue, bool cutNight) {
    if (resetValue) guard.ModeValue = 0.0f;
    guard.SetFloatSetting(std::numeric_limits<float>::max());
    auto* variant = guard.GetComponent<DayNightVariant>();
    if (variant == nullptr) return;
    // One of the two events is touched, and in it just the listeners whose method name matches;
    // the rest keep firing.
    engine::UnityEvent& reaction = cutNight ? variant->OnNight : variant->OnDay;
    for (int i = 0; i < reaction.GetPersistentEventCount(); ++i)
        if (reaction.GetPersistentMethodName(i) == CutReactionMethod)
            reaction.SetPersistentListenerState(i, engine::UnityEventCallState::Off);
}

} // namespace gloamwick
