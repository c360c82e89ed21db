/*
 * Selects the continue control at the start and passes the first Continue on to GoOn, which a
 * subclass can redirect. By default that takes the level end's way to the next level, without
 * reporting progress.
 */
#include "game/presentation/InterstitialScreen.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/presentation/LevelEndPanel.h"

namespace gloamwick {

void InterstitialScreen::Start() {
    if (!ContinueButton) return;
    if (engine::EventSystem* system = engine::EventSystem::current())
        system->SetSelectedGameObject(ContinueButton->gameObject());
}

void InterstitialScreen::Continue() {
    // A click and a submit in the same frame would load the level twice.
    if (continued_) return;
    // Set before GoOn, so a call that arrives while it runs is ignored too.
    continued_ = true;
    GoOn();
}

void InterstitialScreen::GoOn() {
    LevelEndPanel::GoToNext(false);
}

void InterstitialScreen::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    visitor.Field("ContinueButton", ContinueButton);
}

GLOAMWICK_CLASS(InterstitialScreen, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Continue);
}

} // namespace gloamwick
