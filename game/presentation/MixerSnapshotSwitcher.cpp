/*
 * Turns game events into pushes and pops on a priority stack of mixer situations, then moves the
 * mixer to the snapshot at the front. Every change to the mix goes through Apply; the handlers
 * only decide when a situation begins or ends, counting where several chasers or interactions can
 * overlap. A scene load resets both the stack and the counts. Start has to run first, as it puts
 * the normal mix in the stack and connects the events.
 */
#include "game/presentation/MixerSnapshotSwitcher.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/content/SceneManager.h"
#include "game/core/GameEvents.h"

#include <algorithm>

namespace gloamwick {

GLOAMWICK_CLASS(MixerSnapshotSwitcher, engine::MonoBehaviour) {}

void MixerSnapshotSwitcher::VisitFields(engine::FieldVisitor& visitor) {
    engine::MonoBehaviour::VisitFields(visitor);
    // Only the entries are visited. The stack holds pointers to these members and is rebuilt at
    // run time, as are the counts.
    visitor.Field("DefaultEntry", DefaultEntry);
    visitor.Field("PauseEntry", PauseEntry);
    visitor.Field("DialogueEntry", DialogueEntry);
    visitor.Field("CameraEntry", CameraEntry);
    visitor.Field("CleaningEntry", CleaningEntry);
    visitor.Field("ChaseEntry", ChaseEntry);
    visitor.Field("HidingEntry", HidingEntry);
    visitor.Field("CarryingEntry", CarryingEntry);
    visitor.Field("InteractionEntry", InteractionEntry);
}

void MixerSnapshotSwitcher::Apply(SnapshotEntry& entry, bool remove, SnapshotEntry* removed) {
    // Removal comes first, so the comparison below sees the situation that is now in front.
    // Popping a pause of priority 10 from priorities 10, 5, 0 leaves 5, 0; the default entry then
    // ranks below 5, and the mixer moves to that one.
    if (remove) std::erase(Stack, removed);
    SnapshotEntry* applied = &entry;
    // The comparison is strict, so an entry equal to the front replaces it. Every pop applies the
    // default entry, so a situation needs a higher priority than the default's to stay in front.
    if (!Stack.empty() && Stack.front()->Priority > entry.Priority) {
        // A higher situation stays on top; the entry waits below it, in its rank.
        applied = Stack.front();
        // An entry that is already waiting keeps its place and is not added again.
        if (std::find(Stack.begin(), Stack.end(), &entry) == Stack.end()) {
            Stack.push_back(&entry);
            // The sort is stable and the new entry starts at the back, so it lands behind waiting
            // entries of equal priority: adding a 5 to 9, 5, 0 gives 9, the old 5, the new 5, 0.
            std::stable_sort(Stack.begin(), Stack.end(), [](const SnapshotEntry* a, const SnapshotEntry* b) {
                return a->Priority > b->Priority;
            });
        }
    } else {
        // Equal or higher: the newest takes over.
        std::erase(Stack, &entry);
        Stack.insert(Stack.begin(), &entry);
    }
    // Runs even when the front has not changed, so a lower push asks for the current snapshot
    // again. An entry without a snapshot leaves the mixer where it was.
    if (applied->Snapshot) applied->Snapshot->TransitionTo(applied->TransitionTime);
}

void MixerSnapshotSwitcher::OnHidingChanged(bool hidden, HidingSpot* /*spot*/) {
    if (hidden)
        Push(HidingEntry);
    else
        Pop(HidingEntry);
}

void MixerSnapshotSwitcher::OnCarryChanged(bool carrying) {
    if (carrying)
        Push(CarryingEntry);
    else
        Pop(CarryingEntry);
}

void MixerSnapshotSwitcher::OnEnemyListChanged(bool added) {
    if (added) {
        ++ChaserCount;
        Push(ChaseEntry);
        return;
    }
    // The chase mix lasts as long as any guard still chases.
    ChaserCount = std::max(ChaserCount - 1, 0);
    // Two guards joining and one leaving gives 2 - 1 = 1, and the chase stays. The count stops at
    // 0, so a leave without a join cannot cancel out a later chase.
    if (ChaserCount == 0) Pop(ChaseEntry);
}

void MixerSnapshotSwitcher::OnInteractionStarted(int kind) {
    if (kind != 1) return;
    // Tested before the increment, so only the first of several overlapping interactions pushes
    // the entry.
    if (InteractionCount == 0) Push(InteractionEntry);
    ++InteractionCount;
}

void MixerSnapshotSwitcher::OnInteractionEnded(int kind) {
    // An end without its start (one begun before the scene was loaded) has nothing left to close.
    if (kind != 1 || InteractionCount == 0) return;
    --InteractionCount;
    if (InteractionCount == 0) Pop(InteractionEntry);
}

void MixerSnapshotSwitcher::OnSceneLoaded(engine::Scene /*scene*/, engine::LoadSceneMode /*mode*/) {
    // A new scene starts in the normal mix: the situations of the old one, its interactions and its
    // chasers (the enemy manager empties its list too) are gone with it.
    Stack.clear();
    Stack.push_back(&DefaultEntry);
    InteractionCount = 0;
    ChaserCount = 0;
    // The default entry meets itself at the front, and equal priority takes the replacing branch:
    // it is taken out, put back once, and its transition starts.
    Apply(DefaultEntry, false, nullptr);
}

void MixerSnapshotSwitcher::Start() {
    // Added directly, without Apply, so starting up asks for no transition.
    Stack.push_back(&DefaultEntry);
    Subscribe(true);
    // The callback goes through this reference, so a scene load after the switcher is destroyed
    // does nothing.
    engine::Ref<MixerSnapshotSwitcher> self(this);
    sceneLoadedToken_ =
        engine::SceneManager::sceneLoaded().Add([self](engine::Scene scene, engine::LoadSceneMode mode) {
            if (MixerSnapshotSwitcher* switcher = self.get()) switcher->OnSceneLoaded(scene, mode);
        });
}

void MixerSnapshotSwitcher::OnDestroy() {
    Subscribe(false);
    // Zero means no scene callback is registered.
    if (sceneLoadedToken_ != 0) engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

void MixerSnapshotSwitcher::Subscribe(bool add) {
    using G = GameEvents;
    using S = MixerSnapshotSwitcher;
    // One list serves both adding and removing, so the two cannot drift apart; each line must pair
    // the add and remove functions of the same event.
    auto hub = [add](auto addFn, auto removeFn, auto handler) { add ? addFn(handler) : removeFn(handler); };
    hub(&G::add_PauseRequested, &G::remove_PauseRequested,
        G::PauseRequestedHandler(this, &S::OnPauseRequested));
    hub(&G::add_ResetRequested, &G::remove_ResetRequested,
        G::ResetRequestedHandler(this, &S::OnResetRequested));
    hub(&G::add_DialogueStarted, &G::remove_DialogueStarted,
        G::DialogueStartedHandler(this, &S::OnDialogueStarted));
    hub(&G::add_DialogueFinished, &G::remove_DialogueFinished,
        G::DialogueFinishedHandler(this, &S::OnDialogueFinished));
    hub(&G::add_CameraTransitionIn, &G::remove_CameraTransitionIn,
        G::CameraTransitionInHandler(this, &S::OnCameraTransitionIn));
    hub(&G::add_CameraTransitionOut, &G::remove_CameraTransitionOut,
        G::CameraTransitionOutHandler(this, &S::OnCameraTransitionOut));
    hub(&G::add_CleaningStarted, &G::remove_CleaningStarted,
        G::CleaningStartedHandler(this, &S::OnCleaningStarted));
    hub(&G::add_CleaningStopped, &G::remove_CleaningStopped,
        G::CleaningStoppedHandler(this, &S::OnCleaningStopped));
    hub(&G::add_HidingChanged, &G::remove_HidingChanged, G::HidingChangedHandler(this, &S::OnHidingChanged));
    hub(&G::add_CarryChanged, &G::remove_CarryChanged, G::CarryChangedHandler(this, &S::OnCarryChanged));
    hub(&G::add_EnemyListChanged, &G::remove_EnemyListChanged,
        G::EnemyListChangedHandler(this, &S::OnEnemyListChanged));
    hub(&G::add_InteractionStarted, &G::remove_InteractionStarted,
        G::InteractionStartedHandler(this, &S::OnInteractionStarted));
    hub(&G::add_InteractionEnded, &G::remove_InteractionEnded,
        G::InteractionEndedHandler(this, &S::OnInteractionEnded));
}

} // namespace gloamwick
