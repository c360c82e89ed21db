/*
 * Places the prefab that matches the scene loader's pending level and reveals its first child
 * after a short delay. Start does the lookup once, so a later change of the pending level has no
 * effect.
 */
#include "game/gameplay/level/PendingLevelPresenter.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"

namespace gloamwick {

GLOAMWICK_CLASS(PendingLevelPresenter, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Reveal);
}

void PendingLevelPresenter::Entry::VisitFields(engine::FieldVisitor& v) {
    v.Field("Level", Level);
    v.Field("Prefab", Prefab);
}

void PendingLevelPresenter::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Entries", Entries);
}

void PendingLevelPresenter::Start() {
    const SceneLoader* loader = GameManager::SceneLoader();
    if (loader == nullptr) return;
    for (const Entry& entry : Entries) {
        if (entry.Level != loader->PendingLevel) continue;
        if (entry.Prefab) {
            Shown = engine::Object::Instantiate(entry.Prefab.get());
            // Scheduled by name, so renaming Reveal means changing this string too.
            Invoke("Reveal", kRevealDelay);
        }
        // The first matching entry ends the search even when its prefab is empty; later duplicates
        // are ignored.
        return;
    }
}

void PendingLevelPresenter::Reveal() {
    if (Shown && !Shown->children().empty()) Shown->children().front()->SetActive(true);
}

} // namespace gloamwick
