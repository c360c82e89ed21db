// The lifecycle messages (Awake, OnEnable, OnDisable, OnDestroy) and destruction, immediate and
// queued.
#include "engine/internal/World.h"

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/internal/WorldState.h"

#include <algorithm>

namespace engine {

using detail::DelayedDestroy;
using detail::W;
using detail::WorldState;

// While a batch is open, WakeOrEnable only collects components, and no Awake or OnEnable goes out
// until the outermost EndBatch.
bool World::batching() {
    return W().batchDepth > 0;
}

// Batches nest by count, so each BeginBatch needs its own EndBatch. With two open, the first
// EndBatch takes the depth from 2 to 1 and returns, and the second one sends the messages.
void World::BeginBatch() {
    ++W().batchDepth;
}

void World::EndBatch() {
    WorldState& w = W();
    if (--w.batchDepth > 0) return;
    std::vector<Ref<Component>> pending;
    // Swapped out before any message runs: an Awake may open a batch of its own, which then fills
    // an empty list instead of the one being walked here.
    pending.swap(w.batchPending);
    // Lower executionOrder wakes first. The sort is stable, so components of equal order keep the
    // order in which they were collected.
    std::stable_sort(pending.begin(), pending.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        const Component* ca = a.get();
        const Component* cb = b.get();
        if (ca == nullptr || cb == nullptr) return false;
        return ca->classInfo().executionOrder < cb->classInfo().executionOrder;
    });
    // WakeOrEnable checks everything again, since an earlier Awake in this loop may have switched
    // off or destroyed a later component.
    for (auto& ref : pending)
        if (Component* c = ref.get()) WakeOrEnable(*c);
}

// Brings a component as far as its state allows: Awake once in its life, then OnEnable if it is
// switched on. On an inactive object nothing happens, and Awake waits until
// RefreshActiveInHierarchy turns that object on. A component switched off on an active object
// still gets its Awake.
void World::WakeOrEnable(Component& component) {
    GameObject* go = component.gameObject_;
    if (go == nullptr || !go->activeInHierarchy_ || component.destroyPending_) return;
    if (batching()) {
        W().batchPending.emplace_back(&component);
        return;
    }
    if (!component.awake_) {
        // Set before the call, so that an Awake which leads back here for the same component does
        // not run a second time.
        component.awake_ = true;
        // Awake may destroy its own component; the Ref shows that before the component is touched
        // again.
        Ref<Component> alive(&component);
        Guard(&component, [&] { component.Awake(); });
        if (!alive) return;
        // Awake may have switched the object off or destroyed it.
        if (!go->activeInHierarchy_) return;
    }
    if (component.IsSwitchedOn()) Enable(component);
}

// Puts a behaviour on the run lists for the messages its class handles, queues its Start and calls
// OnEnable. enabledNotified_ pairs this with Disable: a second Enable without a Disable between
// them does nothing.
void World::Enable(Component& component) {
    if (component.enabledNotified_ || !component.awake_) return;
    component.enabledNotified_ = true;
    if (auto* mb = dynamic_cast<MonoBehaviour*>(&component)) {
        const std::uint32_t messages = mb->classInfo().messages;
        for (RunListKind kind : detail::kRunListKinds) {
            if ((messages & detail::MessageBitOf(kind)) == 0) continue;
            // New entries go to the pending list, not into items, because a pass may be walking
            // items at this moment. MergeRunList sorts them in later, and pendingSlot_ lets
            // Disable find the entry without a search.
            MessageList& list = detail::RunListOf(W(), kind);
            mb->pendingSlot_[static_cast<int>(kind)] = static_cast<int>(list.pending.size());
            list.pending.push_back(mb);
            list.dirty = true;
        }
        // startQueued_ keeps a behaviour that is switched off and on again before its Start from
        // being queued twice. Once started_ is set, enabling it again brings no further Start.
        if (!mb->started_ && !mb->startQueued_) {
            mb->startQueued_ = true;
            W().startQueue.emplace_back(mb);
        }
    }
    Ref<Component> alive(&component);
    Guard(&component, [&] { component.OnEnable(); });
}

// Undoes Enable: takes the behaviour off the run lists, then calls OnDisable. A component that was
// never enabled, or is already disabled, returns at once, so destroying it sends no stray
// OnDisable.
void World::Disable(Component& component) {
    if (!component.enabledNotified_) return;
    component.enabledNotified_ = false;
    if (auto* mb = dynamic_cast<MonoBehaviour*>(&component)) {
        for (RunListKind kind : detail::kRunListKinds) {
            MessageList& list = detail::RunListOf(W(), kind);
            // Holes in either list close when the list is next merged.
            int& pending = mb->pendingSlot_[static_cast<int>(kind)];
            // The remembered slot is used only if it still holds this behaviour; the bounds and
            // identity checks keep an outdated index from clearing another one's entry.
            if (pending >= 0 && pending < static_cast<int>(list.pending.size()) &&
                list.pending[pending] == mb)
                list.pending[pending] = nullptr;
            pending = -1;
            int& slot = mb->runListSlot_[static_cast<int>(kind)];
            if (slot >= 0 && slot < static_cast<int>(list.items.size()) && list.items[slot] == mb) {
                // Nulled, not erased: RunPass walks items by index and skips nulls, so a behaviour
                // can be disabled in the middle of a pass without shifting the others. Marking the
                // list dirty makes the next merge close the gap.
                list.items[slot] = nullptr;
                list.dirty = true;
            }
            slot = -1;
        }
    }
    // At process exit the lists are still tidied, but no OnDisable is sent.
    if (W().exiting) return;
    Guard(&component, [&] { component.OnDisable(); });
}

namespace {
// Parents come before their children in the result. RefreshActiveInHierarchy depends on that
// order.
void CollectHierarchy(GameObject& object, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(&object);
    for (auto& child : object.children())
        CollectHierarchy(*child, out);
}
} // namespace

// Recomputes activeInHierarchy_ for a subtree and sends messages only to objects whose state
// changed. All the disabling comes first, in hierarchy order; the waking follows, sorted by
// executionOrder across the whole subtree.
void World::RefreshActiveInHierarchy(GameObject& root) {
    // Work out the new state of the whole subtree first, then send the messages, so that a message
    // sees a consistent hierarchy.
    std::vector<Ref<GameObject>> objects;
    CollectHierarchy(root, objects);
    std::vector<Ref<GameObject>> turnedOn, turnedOff;
    for (auto& ref : objects) {
        GameObject* go = ref.get();
        // The parent was handled earlier in this loop, so its flag is already the new one. If a
        // parent is switched off, its own flag becomes false first, and a child with activeSelf_
        // true then gets true && false, which is off.
        const bool parentActive = go->parent_ == nullptr || go->parent_->activeInHierarchy_;
        const bool now = go->activeSelf_ && parentActive;
        if (now == go->activeInHierarchy_) continue;
        go->activeInHierarchy_ = now;
        ++detail::findablesVersion;
        (now ? turnedOn : turnedOff).push_back(ref);
    }
    // Refs are checked again from here on, because the messages sent in these loops may destroy
    // objects that are still to come.
    for (auto& ref : turnedOff) {
        GameObject* go = ref.get();
        if (go == nullptr) continue;
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            // Coroutines stop when the object goes inactive. Disable alone leaves them running, so
            // they are stopped here.
            if (auto* mb = dynamic_cast<MonoBehaviour*>(c)) StopCoroutinesOf(*mb);
            Disable(*c);
        }
    }
    if (turnedOn.empty()) return;
    std::vector<Ref<Component>> wake;
    for (auto& ref : turnedOn)
        if (GameObject* go = ref.get())
            for (auto& c : go->components_)
                wake.emplace_back(c.get());
    std::stable_sort(wake.begin(), wake.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return a.get()->classInfo().executionOrder < b.get()->classInfo().executionOrder;
    });
    for (auto& ref : wake) {
        Component* c = ref.get();
        // A message sent earlier in this loop may have switched the object off again.
        if (c == nullptr || !c->gameObject_->activeInHierarchy_) continue;
        WakeOrEnable(*c);
    }
}

// Asks for destruction at a later flush. With a delay the object is only noted and not yet marked:
// asked at time 10 with a delay of 2, it becomes due in the first RunDueDestroys at 12 or after.
// Without one, destroyPending_ is set at once, and a repeated request is dropped.
void World::QueueDestroy(Object& object, float delay) {
    if (delay > 0.0f) {
        W().delayedDestroys.push_back({object.handle(), Time::timeExact() + delay});
        return;
    }
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    W().destroyQueue.push_back(object.handle());
}

// Flushes the destroys: first it moves the delayed ones now due into the queue, then it destroys
// until the queue stays empty. Handles are resolved right before use, so an object that went
// earlier, for instance with its parent, is skipped.
void World::RunDueDestroys() {
    WorldState& w = W();
    if (!w.delayedDestroys.empty()) {
        const double now = Time::timeExact();
        std::vector<DelayedDestroy> due;
        std::erase_if(w.delayedDestroys, [&](const DelayedDestroy& d) {
            if (d.due > now) return false;
            due.push_back(d);
            return true;
        });
        for (auto& d : due)
            if (Object* o = ResolveHandle(d.handle)) QueueDestroy(*o, 0.0f);
    }
    // Destroys asked for by OnDestroy run in the same flush.
    while (!w.destroyQueue.empty()) {
        std::vector<ObjectHandle> queue;
        // OnDestroy may push to destroyQueue, so the loop walks a copy that cannot change and
        // picks up the additions in the next round.
        queue.swap(w.destroyQueue);
        for (ObjectHandle h : queue)
            if (Object* o = ResolveHandle(h)) DestroyNow(*o);
    }
    CloseOwnerHoles();
}

namespace {
// Only collects the subtree, children before parents, and sends nothing itself. For R with
// children A and B, where A has a child A1, the order is A1, A, B, R.
void NotifyDestroy(GameObject& go, std::vector<Ref<GameObject>>& order) {
    for (auto& child : go.children())
        NotifyDestroy(*child, order);
    order.emplace_back(&go);
}

// Coroutines and invokes end before OnDisable goes out. OnDestroy is not sent here; DestroyNow
// sends it afterwards.
void SendDestroyMessages(Component& c) {
    if (auto* mb = dynamic_cast<MonoBehaviour*>(&c)) {
        World::StopCoroutinesOf(*mb);
        World::CancelInvokes(*mb, nullptr);
    }
    World::Disable(c);
}
} // namespace

// Destroys an object at once, without the queue. A game object goes with its whole subtree; a
// component is taken from its object alone. Other kinds of objects are left as they are.
void World::DestroyNow(Object& object) {
    const bool exiting = W().exiting;
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        // Children first: every object of the subtree is disabled, then told it is destroyed.
        std::vector<Ref<GameObject>> order;
        NotifyDestroy(*go, order);
        for (auto& ref : order) {
            GameObject* o = ref.get();
            if (o == nullptr) continue;
            o->destroyPending_ = true;
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                c->destroyPending_ = true;
                SendDestroyMessages(*c);
            }
            if (exiting) continue;
            // A second loop, so that all components of an object are disabled before the first of
            // them gets OnDestroy. One that never had its Awake gets no OnDestroy either.
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->awake_) {
                    c->awake_ = false; // OnDestroy only once
                    Guard(c, [&] { c->OnDestroy(); });
                }
            }
        }
        if (!ResolveHandle(go->handle())) return;
        // Taken out of its owner's list first, so the destructors run when the parent or scene no
        // longer holds the object.
        std::unique_ptr<GameObject> owned = TakeFromOwner(*go);
        owned.reset();
        return;
    }
    auto* component = dynamic_cast<Component*>(&object);
    if (component == nullptr) return;
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Debug::LogError(
            "Can't destroy Transform component of '" + component->name() +
            "'. If you want to destroy the game object, please call 'Destroy' on the game object instead.");
        return;
    }
    component->destroyPending_ = true;
    SendDestroyMessages(*component);
    if (component->awake_ && !exiting) {
        component->awake_ = false;
        Guard(component, [&] { component->OnDestroy(); });
    }
    GameObject* go = component->gameObject_;
    if (go == nullptr || !ResolveHandle(component->handle())) return;
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == component; });
    if (it != list.end()) {
        // Moved out before the erase, so the component is freed at the end of this block, when the
        // list is whole again.
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

} // namespace engine
