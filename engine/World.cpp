#include "engine/internal/World.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/Transform.h"

#include <algorithm>

namespace engine {

namespace detail {
// Declared before the world state so that it outlives it at exit.
std::vector<ObjectSlot> objectSlots(1);
} // namespace detail

namespace {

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

    std::vector<ObjectHandle> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;

    MessageList runLists[4];
    std::vector<Ref<MonoBehaviour>> startQueue;

    int batchDepth = 0;
    std::vector<Ref<Component>> batchPending;

    std::uint64_t fixedSteps = 0;

    std::vector<Hook> hooks;
    int nextHookId = 1;

    int nextSceneHandle = 1;
    int activeScene = 0;
    int persistentScene = 0;
    // Last, so that scenes (and with them every object) go first at exit.
    std::vector<std::unique_ptr<SceneRecord>> scenes;

    WorldState() {
        auto first = std::make_unique<SceneRecord>();
        first->handle = nextSceneHandle++;
        first->name = "Untitled";
        activeScene = first->handle;
        scenes.push_back(std::move(first));
    }
    ~WorldState() {
        // At process exit objects go without messages: the game has already stopped.
        exiting = true;
        scenes.clear();
    }
    bool exiting = false;
};

WorldState& W() {
    static WorldState state;
    return state;
}

bool ByOrder(const MonoBehaviour* a, const MonoBehaviour* b) {
    const int oa = a->classInfo().executionOrder, ob = b->classInfo().executionOrder;
    if (oa != ob) return oa < ob;
    return a->GetInstanceID() < b->GetInstanceID();
}

constexpr std::uint32_t kListBits[4] = {kMessageUpdate, kMessageFixedUpdate, kMessageLateUpdate,
                                        kMessageOnGUI};

} // namespace

// ---- objects -------------------------------------------------------------------------------

void World::RegisterObject(Object& object) {
    WorldState& w = W();
    std::uint32_t slot;
    if (!w.freeSlots.empty()) {
        slot = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(detail::objectSlots.size());
        detail::objectSlots.push_back({});
    }
    detail::objectSlots[slot].object = &object;
    object.handle_ = {slot, detail::objectSlots[slot].generation};
    object.instanceId_ = w.nextInstanceId++;
}

void World::UnregisterObject(Object& object) {
    const std::uint32_t slot = object.handle_.slot;
    if (slot == 0 || slot >= detail::objectSlots.size()) return;
    detail::ObjectSlot& s = detail::objectSlots[slot];
    if (s.object != &object) return;
    s.object = nullptr;
    ++s.generation;
    W().freeSlots.push_back(slot);
}

void World::RegisterComponent(Component& component) {
    WorldState& w = W();
    component.creationIndex_ = w.components.size();
    w.components.push_back(&component);
}

void World::UnregisterComponent(Component& component) {
    WorldState& w = W();
    if (component.creationIndex_ < w.components.size() &&
        w.components[component.creationIndex_] == &component) {
        w.components[component.creationIndex_] = nullptr;
        ++w.deadComponents;
    }
    for (auto& list : w.runLists) {
        std::erase(list.pending, static_cast<MonoBehaviour*>(nullptr));
    }
}

std::vector<Component*>& World::creationOrder() {
    WorldState& w = W();
    // Close the gaps once they are the larger part; indices move, so renumber.
    if (w.deadComponents > 64 && w.deadComponents * 2 > w.components.size()) {
        std::erase(w.components, nullptr);
        for (std::size_t i = 0; i < w.components.size(); ++i)
            w.components[i]->creationIndex_ = i;
        w.deadComponents = 0;
    }
    return w.components;
}

namespace detail {
const std::vector<Component*>& ComponentsInCreationOrder() {
    return World::creationOrder();
}
bool IsFindable(const Component* component) {
    const GameObject* go = component->gameObject();
    return go != nullptr && go->activeInHierarchy();
}
} // namespace detail

// ---- scenes --------------------------------------------------------------------------------

SceneRecord& World::CreateScene(std::string name, std::string path, int buildIndex) {
    WorldState& w = W();
    auto record = std::make_unique<SceneRecord>();
    record->handle = w.nextSceneHandle++;
    record->name = std::move(name);
    record->path = std::move(path);
    record->buildIndex = buildIndex;
    w.scenes.push_back(std::move(record));
    return *w.scenes.back();
}

SceneRecord* World::FindScene(int handle) {
    for (auto& s : W().scenes)
        if (s->handle == handle) return s.get();
    return nullptr;
}

SceneRecord& World::ActiveScene() {
    SceneRecord* s = FindScene(W().activeScene);
    if (s == nullptr) {
        SceneRecord& fresh = CreateScene("Untitled", "", -1);
        W().activeScene = fresh.handle;
        return fresh;
    }
    return *s;
}

void World::SetActiveScene(int handle) {
    if (FindScene(handle) != nullptr) W().activeScene = handle;
}

SceneRecord& World::PersistentScene() {
    WorldState& w = W();
    if (SceneRecord* s = FindScene(w.persistentScene)) return *s;
    SceneRecord& record = CreateScene("DontDestroyOnLoad", "", -1);
    w.persistentScene = record.handle;
    return record;
}

std::vector<std::unique_ptr<SceneRecord>>& World::scenes() {
    return W().scenes;
}

void World::UnloadScene(int handle) {
    SceneRecord* record = FindScene(handle);
    if (record == nullptr) return;
    // Roots go in order; each is disabled and destroyed children first.
    std::vector<Ref<GameObject>> roots;
    for (auto& r : record->roots)
        roots.emplace_back(r.get());
    for (auto& r : roots)
        if (GameObject* go = r.get()) DestroyNow(*go);
    WorldState& w = W();
    std::erase_if(w.scenes, [&](const std::unique_ptr<SceneRecord>& s) { return s->handle == handle; });
    if (w.activeScene == handle) w.activeScene = 0;
}

std::unique_ptr<GameObject> World::TakeFromOwner(GameObject& object) {
    std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
    if (object.parent_ != nullptr) {
        owner = &object.parent_->children_;
    } else if (SceneRecord* scene = FindScene(object.sceneHandle_)) {
        owner = &scene->roots;
    }
    if (owner == nullptr) return nullptr;
    auto it = std::find_if(owner->begin(), owner->end(), [&](auto& p) { return p.get() == &object; });
    if (it == owner->end()) return nullptr;
    std::unique_ptr<GameObject> taken = std::move(*it);
    owner->erase(it);
    object.parent_ = nullptr;
    return taken;
}

void World::GiveToOwner(std::unique_ptr<GameObject> object, GameObject* parent, int sceneHandle) {
    GameObject& go = *object;
    if (parent != nullptr) {
        go.parent_ = parent;
        SetSceneRecursive(go, parent->sceneHandle_);
        parent->children_.push_back(std::move(object));
    } else {
        SceneRecord* scene = FindScene(sceneHandle);
        if (scene == nullptr) scene = &ActiveScene();
        go.parent_ = nullptr;
        SetSceneRecursive(go, scene->handle);
        scene->roots.push_back(std::move(object));
    }
}

std::unique_ptr<GameObject> World::CreateDetached(std::string name) {
    std::unique_ptr<GameObject> object(new GameObject());
    object->SetName(std::move(name));
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = object.get();
    transform->classInfo_ = &ClassRegistry::Get<Transform>();
    transform->awake_ = true;
    transform->enabledNotified_ = true;
    object->transform_ = transform.get();
    RegisterComponent(*transform);
    object->components_.push_back(std::move(transform));
    object->sceneHandle_ = 0;
    object->activeInHierarchy_ = false;
    return object;
}

void World::SetSceneRecursive(GameObject& object, int sceneHandle) {
    object.sceneHandle_ = sceneHandle;
    for (auto& child : object.children_)
        SetSceneRecursive(*child, sceneHandle);
}

// ---- lifecycle -----------------------------------------------------------------------------

bool World::batching() {
    return W().batchDepth > 0;
}

void World::BeginBatch() {
    ++W().batchDepth;
}

void World::EndBatch() {
    WorldState& w = W();
    if (--w.batchDepth > 0) return;
    std::vector<Ref<Component>> pending;
    pending.swap(w.batchPending);
    std::stable_sort(pending.begin(), pending.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        const Component* ca = a.get();
        const Component* cb = b.get();
        if (ca == nullptr || cb == nullptr) return false;
        return ca->classInfo().executionOrder < cb->classInfo().executionOrder;
    });
    for (auto& ref : pending)
        if (Component* c = ref.get()) WakeOrEnable(*c);
}

void World::WakeOrEnable(Component& component) {
    GameObject* go = component.gameObject_;
    if (go == nullptr || !go->activeInHierarchy_ || component.destroyPending_) return;
    if (batching()) {
        W().batchPending.emplace_back(&component);
        return;
    }
    if (!component.awake_) {
        component.awake_ = true;
        Ref<Component> alive(&component);
        Guard(&component, [&] { component.Awake(); });
        if (!alive) return;
        // Awake may have switched the object off or destroyed it.
        if (!go->activeInHierarchy_) return;
    }
    if (component.IsSwitchedOn()) Enable(component);
}

void World::Enable(Component& component) {
    if (component.enabledNotified_ || !component.awake_) return;
    component.enabledNotified_ = true;
    if (auto* mb = dynamic_cast<MonoBehaviour*>(&component)) {
        const std::uint32_t messages = mb->classInfo().messages;
        for (int i = 0; i < 4; ++i) {
            if ((messages & kListBits[i]) == 0) continue;
            W().runLists[i].pending.push_back(mb);
            W().runLists[i].dirty = true;
        }
        if (!mb->started_ && !mb->startQueued_) {
            mb->startQueued_ = true;
            W().startQueue.emplace_back(mb);
        }
    }
    Ref<Component> alive(&component);
    Guard(&component, [&] { component.OnEnable(); });
}

void World::Disable(Component& component) {
    if (!component.enabledNotified_) return;
    component.enabledNotified_ = false;
    if (auto* mb = dynamic_cast<MonoBehaviour*>(&component)) {
        for (int i = 0; i < 4; ++i) {
            auto& list = W().runLists[i];
            std::erase(list.pending, mb);
            const int slot = mb->runListSlot_[i];
            if (slot >= 0 && slot < static_cast<int>(list.items.size()) && list.items[slot] == mb) {
                list.items[slot] = nullptr;
                list.dirty = true;
            }
            mb->runListSlot_[i] = -1;
        }
    }
    if (W().exiting) return;
    Guard(&component, [&] { component.OnDisable(); });
}

namespace {
void CollectHierarchy(GameObject& object, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(&object);
    for (auto& child : object.children())
        CollectHierarchy(*child, out);
}
} // namespace

void World::RefreshActiveInHierarchy(GameObject& root) {
    // Work out the new state of the whole subtree first, then send the messages, so that a message
    // sees a consistent hierarchy.
    std::vector<Ref<GameObject>> objects;
    CollectHierarchy(root, objects);
    std::vector<Ref<GameObject>> turnedOn, turnedOff;
    for (auto& ref : objects) {
        GameObject* go = ref.get();
        const bool parentActive = go->parent_ == nullptr || go->parent_->activeInHierarchy_;
        const bool now = go->activeSelf_ && parentActive;
        if (now == go->activeInHierarchy_) continue;
        go->activeInHierarchy_ = now;
        (now ? turnedOn : turnedOff).push_back(ref);
    }
    for (auto& ref : turnedOff) {
        GameObject* go = ref.get();
        if (go == nullptr) continue;
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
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
        if (c == nullptr || !c->gameObject_->activeInHierarchy_) continue;
        WakeOrEnable(*c);
    }
}

void World::QueueDestroy(Object& object, float delay) {
    if (delay > 0.0f) {
        W().delayedDestroys.push_back({object.handle(), Time::timeExact() + delay});
        return;
    }
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    W().destroyQueue.push_back(object.handle());
}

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
        queue.swap(w.destroyQueue);
        for (ObjectHandle h : queue)
            if (Object* o = ResolveHandle(h)) DestroyNow(*o);
    }
}

namespace {
void NotifyDestroy(GameObject& go, std::vector<Ref<GameObject>>& order) {
    for (auto& child : go.children())
        NotifyDestroy(*child, order);
    order.emplace_back(&go);
}

void SendDestroyMessages(Component& c) {
    if (auto* mb = dynamic_cast<MonoBehaviour*>(&c)) {
        World::StopCoroutinesOf(*mb);
        World::CancelInvokes(*mb, nullptr);
    }
    World::Disable(c);
}
} // namespace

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
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->awake_) {
                    c->awake_ = false; // OnDestroy only once
                    Guard(c, [&] { c->OnDestroy(); });
                }
            }
        }
        if (!ResolveHandle(go->handle())) return;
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
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

// ---- messages ------------------------------------------------------------------------------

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

void World::MergeRunList(MessageList& list, int index) {
    if (!list.dirty) return;
    std::erase(list.items, nullptr);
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
        list.items[i]->runListSlot_[index] = static_cast<int>(i);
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

void World::RunList(int index) {
    MessageList& list = W().runLists[index];
    MergeRunList(list, index);
    switch (index) {
    case 0:
        RunPass<&MonoBehaviour::Update>(list.items);
        break;
    case 1:
        RunPass<&MonoBehaviour::FixedUpdate>(list.items);
        break;
    case 2:
        RunPass<&MonoBehaviour::LateUpdate>(list.items);
        break;
    default:
        RunPass<&MonoBehaviour::OnGUI>(list.items);
        break;
    }
    MergeRunList(list, index);
}

void World::RunOnGUI() {
    RunList(3);
}

// ---- hooks and reset -----------------------------------------------------------------------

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
