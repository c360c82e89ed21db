// The per-frame run lists (Update, FixedUpdate, LateUpdate, OnGUI) and the Start pass before them.
#include "engine/internal/World.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/internal/WorldState.h"

#include <algorithm>
#include <iterator>

namespace engine {

using detail::W;
using detail::WorldState;

namespace {
bool ByOrder(const MonoBehaviour* a, const MonoBehaviour* b) {
    const int oa = a->classInfo().executionOrder, ob = b->classInfo().executionOrder;
    if (oa != ob) return oa < ob;
    return a->GetInstanceID() < b->GetInstanceID();
}
} // namespace

void World::RunStarts() {
    WorldState& w = W();
    // Components enabled during a Start get theirs in the same pass.
    for (std::size_t i = 0; i < w.startQueue.size(); ++i) {
        MonoBehaviour* mb = w.startQueue[i].get();
        if (mb == nullptr) continue;
        if (mb->started_) continue;
        // One that is going (or not taking part now) does not start; Start waits until it is
        // enabled again.
        if (!mb->isActiveAndEnabled() || mb->IsDestroyPending() || mb->gameObject()->IsDestroyPending()) {
            mb->startQueued_ = false;
            continue;
        }
        mb->started_ = true;
        mb->startQueued_ = false;
        if (mb->classInfo().messages & kMessageStart) Guard(mb, [&] { mb->Start(); });
    }
    w.startQueue.clear();
}

void World::MergeRunList(MessageList& list, RunListKind kind) {
    // A behaviour keeps its place in each run list, one slot per kind.
    static_assert(sizeof(MonoBehaviour::runListSlot_) / sizeof(int) == kRunListCount);
    if (!list.dirty) return;
    std::erase(list.items, nullptr);
    std::erase(list.pending, nullptr);
    for (MonoBehaviour* mb : list.pending)
        mb->pendingSlot_[static_cast<int>(kind)] = -1;
    std::sort(list.pending.begin(), list.pending.end(), ByOrder);
    list.pending.erase(std::unique(list.pending.begin(), list.pending.end()), list.pending.end());
    if (!list.pending.empty()) {
        std::vector<MonoBehaviour*> merged;
        merged.reserve(list.items.size() + list.pending.size());
        std::merge(list.items.begin(), list.items.end(), list.pending.begin(), list.pending.end(),
                   std::back_inserter(merged), ByOrder);
        list.items.swap(merged);
        list.pending.clear();
    }
    for (std::size_t i = 0; i < list.items.size(); ++i)
        list.items[i]->runListSlot_[static_cast<int>(kind)] = static_cast<int>(i);
    list.dirty = false;
}

namespace {
// One pass over a run list; the message is a template argument so the loop holds one virtual call.
template <void (MonoBehaviour::*Message)()> void RunPass(const std::vector<MonoBehaviour*>& items) {
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        MonoBehaviour* mb = items[i];
        // A component enabled this frame waits for its Start before its first message.
        if (mb == nullptr || !mb->hasStarted()) continue;
        try {
            (mb->*Message)();
        } catch (const std::exception& e) {
            if (ResolveHandle(mb->handle()) != nullptr)
                Debug::LogException(e, mb->name());
            else
                Debug::LogException(e);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}
} // namespace

void World::RunList(RunListKind kind) {
    MessageList& list = detail::RunListOf(W(), kind);
    MergeRunList(list, kind);
    switch (kind) {
    case RunListKind::Update:
        RunPass<&MonoBehaviour::Update>(list.items);
        break;
    case RunListKind::FixedUpdate:
        RunPass<&MonoBehaviour::FixedUpdate>(list.items);
        break;
    case RunListKind::LateUpdate:
        RunPass<&MonoBehaviour::LateUpdate>(list.items);
        break;
    case RunListKind::OnGUI:
        RunPass<&MonoBehaviour::OnGUI>(list.items);
        break;
    }
    MergeRunList(list, kind);
}

void World::RunOnGUI() {
    RunList(RunListKind::OnGUI);
}

} // namespace engine
