#include "engine/internal/World.h"

#include "engine/internal/WorldState.h"

#include <algorithm>

namespace engine {

namespace detail {
// Declared before the world state so that it outlives it at exit.
std::vector<ObjectSlot> objectSlots(1);

WorldState::WorldState() {
    auto first = std::make_unique<SceneRecord>();
    first->handle = nextSceneHandle++;
    first->name = "Untitled";
    activeScene = first->handle;
    scenes.push_back(std::move(first));
}

WorldState::~WorldState() {
    // At process exit objects go without messages: the game has already stopped.
    exiting = true;
    scenes.clear();
}

WorldState& W() {
    static WorldState state;
    return state;
}
} // namespace detail

using detail::Hook;
using detail::W;
using detail::WorldState;

int Engine::AddHook(FramePhase phase, std::function<void()> hook, int order) {
    WorldState& w = W();
    const int id = w.nextHookId++;
    auto added = std::make_shared<const Hook>(Hook{id, phase, order, std::move(hook)});
    // After every hook of the same order or lower: equal orders run in the order of adding.
    const auto at =
        std::upper_bound(w.hooks.begin(), w.hooks.end(), order,
                         [](int o, const std::shared_ptr<const Hook>& h) { return o < h->order; });
    w.hooks.insert(at, std::move(added));
    return id;
}

void Engine::RemoveHook(int id) {
    std::erase_if(W().hooks, [&](const std::shared_ptr<const Hook>& h) { return h->id == id; });
}

void World::RunHooks(FramePhase phase) {
    WorldState& w = W();
    if (w.hooks.empty()) return;
    // A snapshot: a hook may add or remove hooks. Each depth reuses its own, so a frame's
    // dispatches allocate nothing once the first frames have run.
    if (static_cast<int>(w.hookSnapshots.size()) <= w.hookDepth) w.hookSnapshots.resize(w.hookDepth + 1);
    std::vector<std::shared_ptr<const Hook>>& calls = w.hookSnapshots[w.hookDepth];
    calls.clear();
    for (const auto& h : w.hooks)
        if (h->phase == phase) calls.push_back(h);
    const int depth = w.hookDepth++;
    // Through the index: a nested dispatch may move the snapshots, never change this one.
    for (std::size_t i = 0; i < w.hookSnapshots[depth].size(); ++i) {
        const std::shared_ptr<const Hook> hook = w.hookSnapshots[depth][i];
        Guard(nullptr, hook->call);
    }
    --w.hookDepth;
    w.hookSnapshots[w.hookDepth].clear();
}

std::uint64_t World::fixedStepCount() {
    return W().fixedSteps;
}
void World::CountFixedStep() {
    ++W().fixedSteps;
}

void World::ResetAll() {
    WorldState& w = W();
    // Every scene, the persistent one last, as the engine does when play stops.
    std::vector<int> handles;
    for (auto& s : w.scenes)
        if (s->handle != w.persistentScene) handles.push_back(s->handle);
    if (w.persistentScene != 0) handles.push_back(w.persistentScene);
    for (int h : handles)
        UnloadScene(h);
    w.persistentScene = 0;
    w.destroyQueue.clear();
    CloseOwnerHoles();
    w.delayedDestroys.clear();
    w.startQueue.clear();
    w.batchPending.clear();
    w.batchDepth = 0;
    for (auto& list : w.runLists)
        list = {};
    detail::ResetCoroutines();
    detail::ResetInvokes();
    w.fixedSteps = 0;
    ActiveScene();
    RunHooks(FramePhase::Reset);
}

} // namespace engine
