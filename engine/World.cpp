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
    w.hooks.push_back({id, phase, order, std::move(hook)});
    std::stable_sort(w.hooks.begin(), w.hooks.end(),
                     [](const Hook& a, const Hook& b) { return a.order < b.order; });
    return id;
}

void Engine::RemoveHook(int id) {
    std::erase_if(W().hooks, [&](const Hook& h) { return h.id == id; });
}

void World::RunHooks(FramePhase phase) {
    WorldState& w = W();
    if (w.hooks.empty()) return;
    // Copy: a hook may add or remove hooks.
    std::vector<std::function<void()>> calls;
    for (auto& h : w.hooks)
        if (h.phase == phase) calls.push_back(h.call);
    for (auto& call : calls)
        Guard(nullptr, call);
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
