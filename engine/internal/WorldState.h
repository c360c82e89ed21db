#pragma once
// The world's state, shared by the files of the world (World*.cpp) and by nothing else: objects
// (WorldObjects.cpp), scenes (WorldScenes.cpp), lifecycle messages and destruction
// (WorldLifecycle.cpp), the per-frame run lists (WorldRunLists.cpp), hooks and reset (World.cpp).
#include "engine/internal/World.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

struct DelayedDestroy {
    ObjectHandle handle;
    double due = 0.0;
};

struct Hook {
    int id = 0;
    FramePhase phase = FramePhase::Update;
    int order = 0;
    std::function<void()> call;
};

struct WorldState {
    std::vector<std::uint32_t> freeSlots;
    int nextInstanceId = 1;
    std::uint64_t nextCreationIndex = 1;
    std::vector<Component*> components;
    std::size_t deadComponents = 0;

    // Owners whose lists have holes: parents by handle, scenes by handle.
    std::vector<ObjectHandle> holedParents;
    std::vector<int> holedScenes;

    std::vector<ObjectHandle> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;

    std::array<MessageList, kRunListCount> runLists;
    std::vector<Ref<MonoBehaviour>> startQueue;

    int batchDepth = 0;
    std::vector<Ref<Component>> batchPending;

    std::uint64_t fixedSteps = 0;

    // By order; shared so that a dispatch's snapshot keeps a hook removed meanwhile until it ends.
    std::vector<std::shared_ptr<const Hook>> hooks;
    // One snapshot per dispatch depth (a hook may run a dispatch), kept for their capacity.
    std::vector<std::vector<std::shared_ptr<const Hook>>> hookSnapshots;
    int hookDepth = 0;
    int nextHookId = 1;

    int nextSceneHandle = 1;
    int activeScene = 0;
    int persistentScene = 0;
    // Last, so that scenes (and with them every object) go first at exit.
    std::vector<std::unique_ptr<SceneRecord>> scenes;

    WorldState();
    ~WorldState();
    bool exiting = false;
};

// The one world state, made on first use (World.cpp).
WorldState& W();

// The run list of a kind, and the message bit a class must have to be on it.
inline MessageList& RunListOf(WorldState& w, RunListKind kind) {
    return w.runLists[static_cast<std::size_t>(kind)];
}
constexpr std::uint32_t MessageBitOf(RunListKind kind) {
    switch (kind) {
    case RunListKind::Update:
        return kMessageUpdate;
    case RunListKind::FixedUpdate:
        return kMessageFixedUpdate;
    case RunListKind::LateUpdate:
        return kMessageLateUpdate;
    case RunListKind::OnGUI:
        return kMessageOnGUI;
    }
    return 0;
}
constexpr RunListKind kRunListKinds[kRunListCount] = {RunListKind::Update, RunListKind::FixedUpdate,
                                                      RunListKind::LateUpdate, RunListKind::OnGUI};

} // namespace engine::detail
