#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Scene.h"
#include "engine/content/LoadSceneMode.h"
#include "game/presentation/SnapshotEntry.h"

#include <cstdint>
#include <vector>

namespace gloamwick {

class HidingSpot;

// Colours the mix by situation. It keeps the situations that are active on a stack ordered by
// priority, with the normal mix always at the bottom, and moves the mixer to the snapshot of the one
// on top, each at its own pace. It follows the hub's events and the engine's scene loads; nobody
// calls it.
class MixerSnapshotSwitcher : public engine::MonoBehaviour {
  public:
    // The normal mix: always in the stack.
    SnapshotEntry DefaultEntry;
    SnapshotEntry PauseEntry;
    SnapshotEntry DialogueEntry;
    SnapshotEntry CameraEntry;
    SnapshotEntry CleaningEntry;
    SnapshotEntry ChaseEntry;
    SnapshotEntry HidingEntry;
    SnapshotEntry CarryingEntry;
    SnapshotEntry InteractionEntry;

    // The active situations, highest priority first; the first is the one applied. Each entry is in
    // it at most once.
    std::vector<SnapshotEntry*> Stack;
    // Interactions of kind 1 under way.
    std::uint16_t InteractionCount = 0;
    // Guards chasing the player, as the enemy manager reports them joining and leaving its list.
    int ChaserCount = 0;

    // The one operation that changes the stack and the mix: takes `removed` out (when `remove`),
    // then applies `entry`, or keeps the higher-ranked top, and transitions to what is applied.
    void Apply(SnapshotEntry& entry, bool remove, SnapshotEntry* removed);
    void Push(SnapshotEntry& situation) { Apply(situation, false, nullptr); }
    void Pop(SnapshotEntry& situation) { Apply(DefaultEntry, true, &situation); }

    void Start() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    void OnPauseRequested() { Push(PauseEntry); }
    void OnResetRequested(bool /*restart*/) { Pop(PauseEntry); }
    void OnDialogueStarted() { Push(DialogueEntry); }
    void OnDialogueFinished() { Pop(DialogueEntry); }
    void OnCameraTransitionIn() { Push(CameraEntry); }
    void OnCameraTransitionOut() { Pop(CameraEntry); }
    void OnCleaningStarted() { Push(CleaningEntry); }
    void OnCleaningStopped() { Pop(CleaningEntry); }
    void OnHidingChanged(bool hidden, HidingSpot* spot);
    void OnCarryChanged(bool carrying);
    void OnEnemyListChanged(bool added);
    void OnInteractionStarted(int kind);
    void OnInteractionEnded(int kind);
    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);

  private:
    void Subscribe(bool add);
    int sceneLoadedToken_ = 0;
};

} // namespace gloamwick
