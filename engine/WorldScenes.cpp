// The world's scenes: the loaded ones, the active and the persistent one, and which scene owns
// which root object.
#include "engine/internal/World.h"

#include "engine/Transform.h"
#include "engine/internal/WorldState.h"

#include <algorithm>

namespace engine {

using detail::W;
using detail::WorldState;

// Adds a scene without making it the active one. The record lives on the heap, so the returned
// reference stays good while the list of scenes grows, until UnloadScene removes the record.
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

// There is always a scene to return: if the active one was unloaded, an empty "Untitled" scene is
// made and becomes active. A plain query can therefore add a scene.
SceneRecord& World::ActiveScene() {
    SceneRecord* s = FindScene(W().activeScene);
    if (s == nullptr) {
        SceneRecord& fresh = CreateScene("Untitled", "", -1);
        W().activeScene = fresh.handle;
        return fresh;
    }
    return *s;
}

// An unknown handle is ignored and the active scene stays as it was.
void World::SetActiveScene(int handle) {
    if (FindScene(handle) != nullptr) W().activeScene = handle;
}

// Made on first use, then found by its handle. ResetAll sets that handle back to 0, so the next
// call makes a new one.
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

// Destroys the scene's objects and then its record. The record has to outlast the objects, because
// TakeFromOwner looks the scene up by handle to release each root.
void World::UnloadScene(int handle) {
    SceneRecord* record = FindScene(handle);
    if (record == nullptr) return;
    // Roots go in order; each is disabled and destroyed children first.
    std::vector<Ref<GameObject>> roots;
    // Refs to the roots, not the list itself: DestroyNow takes roots out of that list, and one
    // root's OnDestroy may destroy another.
    for (auto& r : record->Roots())
        roots.emplace_back(r.get());
    for (auto& r : roots)
        if (GameObject* go = r.get()) DestroyNow(*go);
    WorldState& w = W();
    std::erase_if(w.scenes, [&](const std::unique_ptr<SceneRecord>& s) { return s->handle == handle; });
    // Unloading the active scene picks no successor; the next ActiveScene call makes a fresh one.
    if (w.activeScene == handle) w.activeScene = 0;
    CloseOwnerHoles();
}

// Closes the holes left by TakeFromOwner before handing out the list. Slots can move in doing so,
// which makes this the wrong call in the middle of a walk over rootSlots.
std::vector<std::unique_ptr<GameObject>>& SceneRecord::Roots() {
    if (rootHoles > 0) GameObject::CloseHoles(rootSlots, rootHoles);
    return rootSlots;
}

// Compacts the owners that TakeFromOwner noted. children() and Roots() are called only for their
// side effect of closing holes; parents and scenes that are gone by now are skipped.
void World::CloseOwnerHoles() {
    WorldState& w = W();
    for (ObjectHandle h : w.holedParents)
        if (Object* o = ResolveHandle(h)) static_cast<GameObject*>(o)->children();
    for (int h : w.holedScenes)
        if (SceneRecord* scene = FindScene(h)) scene->Roots();
    w.holedParents.clear();
    w.holedScenes.clear();
}

// Detaches an object from its parent or scene and passes ownership to the caller, who must keep it
// or let it be destroyed. Returns null, changing nothing, if the object has no owner or is not in
// the slot it remembers.
std::unique_ptr<GameObject> World::TakeFromOwner(GameObject& object) {
    std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
    int* holes = nullptr;
    SceneRecord* scene = nullptr;
    if (object.parent_ != nullptr) {
        owner = &object.parent_->children_;
        holes = &object.parent_->childHoles_;
    } else if ((scene = FindScene(object.sceneHandle_)) != nullptr) {
        owner = &scene->rootSlots;
        holes = &scene->rootHoles;
    }
    if (owner == nullptr) return nullptr;
    const int slot = object.ownerSlot_;
    if (slot < 0 || slot >= static_cast<int>(owner->size()) || (*owner)[slot].get() != &object)
        return nullptr;
    // Taking B from [A, B, C] leaves [A, null, C] with one hole, so C's ownerSlot_ of 2 stays
    // right and nothing is shifted. Taking C instead just shortens the list.
    std::unique_ptr<GameObject> taken = std::move((*owner)[slot]);
    if (slot + 1 == static_cast<int>(owner->size())) {
        owner->pop_back(); // the last one leaves no hole
    } else {
        // Only the first hole notes the owner, so it is listed once however many objects leave it
        // before the holes are closed.
        if (*holes == 0) {
            WorldState& w = W();
            if (scene != nullptr)
                w.holedScenes.push_back(scene->handle);
            else
                w.holedParents.push_back(object.parent_->handle());
        }
        ++*holes;
    }
    object.parent_ = nullptr;
    object.ownerSlot_ = -1;
    return taken;
}

// The counterpart of TakeFromOwner: appends the object to a parent or, without one, to a scene's
// roots. With a parent, sceneHandle is ignored and the parent's scene counts; an unknown handle
// falls back to the active scene. activeInHierarchy_ is not updated here.
void World::GiveToOwner(std::unique_ptr<GameObject> object, GameObject* parent, int sceneHandle) {
    GameObject& go = *object;
    if (parent != nullptr) {
        go.parent_ = parent;
        SetSceneRecursive(go, parent->sceneHandle_);
        // Read before the push, the size is the index the object is about to get. Holes count too,
        // since they still take up slots.
        go.ownerSlot_ = static_cast<int>(parent->children_.size());
        parent->children_.push_back(std::move(object));
    } else {
        SceneRecord* scene = FindScene(sceneHandle);
        if (scene == nullptr) scene = &ActiveScene();
        go.parent_ = nullptr;
        SetSceneRecursive(go, scene->handle);
        go.ownerSlot_ = static_cast<int>(scene->rootSlots.size());
        scene->rootSlots.push_back(std::move(object));
    }
}

// Makes an object with just a Transform, inactive and in no scene. The caller owns it until
// GiveToOwner places it.
std::unique_ptr<GameObject> World::CreateDetached(std::string name) {
    std::unique_ptr<GameObject> object(new GameObject());
    object->SetName(std::move(name));
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = object.get();
    transform->classInfo_ = &ClassRegistry::Get<Transform>();
    // Marked as awake and enabled from the start, so WakeOrEnable sends the new Transform neither
    // Awake nor OnEnable.
    transform->awake_ = true;
    transform->enabledNotified_ = true;
    object->transform_ = transform.get();
    RegisterComponent(*transform);
    object->components_.push_back(std::move(transform));
    object->sceneHandle_ = 0;
    object->activeInHierarchy_ = false;
    return object;
}

// The whole subtree changes scene with its top object, since every object keeps a scene handle of
// its own.
void World::SetSceneRecursive(GameObject& object, int sceneHandle) {
    object.sceneHandle_ = sceneHandle;
    for (auto& child : object.children())
        SetSceneRecursive(*child, sceneHandle);
}

} // namespace engine
