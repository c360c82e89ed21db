/*
 * Creates scene objects, attaches components to them and finds objects by name or path. Create
 * hands the new object to its owner and gives the caller a plain pointer, so lifetime stays with
 * the owner. Both AddComponent forms end in Attach, which fills in a component's links before
 * World registers and wakes it. Find walks every scene's roots and answers only with objects
 * active in the hierarchy.
 */
#include "engine/GameObject.h"

#include "engine/ClassRegistry.h"
#include "engine/Transform.h"
#include "engine/internal/World.h"

namespace engine {

// Content switches objects on and off from its events ({"method": "SetActive", "argument": false}).
GLOAMWICK_CLASS(GameObject, Object) {
    GLOAMWICK_BOOL_METHOD(SetActive);
}

GameObject::GameObject() = default;

GameObject::~GameObject() {
    // Children and components go with their object; the Transform last.
    children_.clear();
    // Popping from the back removes components in reverse order of addition: with Transform, A, B,
    // first B goes, then A.
    while (components_.size() > 1)
        components_.pop_back();
    components_.clear();
}

// Keeps the order of the remaining objects and renumbers them, since ownerSlot_ must match the
// list index. From A, hole, B, the object B moves from slot 2 to slot 1.
void GameObject::CloseHoles(std::vector<std::unique_ptr<GameObject>>& list, int& holes) {
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->ownerSlot_ = static_cast<int>(i);
    holes = 0;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object = World::CreateDetached(std::move(name));
    GameObject* raw = object.get();
    GameObject* parentObject = parent != nullptr ? parent->gameObject() : nullptr;
    World::GiveToOwner(std::move(object), parentObject, World::ActiveScene().handle);
    // A new object is switched on itself, so only its parent can make it inactive.
    raw->activeInHierarchy_ = parentObject == nullptr || parentObject->activeInHierarchy_;
    ++detail::findablesVersion; // its transform is findable now
    return raw;
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const ClassInfo& info) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->classInfo_ = &info;
    World::RegisterComponent(*raw);
    // The object owns the component before waking it, because Awake can run game code that looks
    // through the component list.
    components_.push_back(std::move(component));
    World::WakeOrEnable(*raw);
    // Awake may have destroyed it at once; the caller then gets nothing, as with a destroyed object.
    return ResolveHandle(raw->handle()) != nullptr ? raw : nullptr;
}

Component* GameObject::AddComponent(std::string_view className) {
    ClassInfo* info = ClassRegistry::FindByName(className);
    // addTo stays empty for classes that are abstract, not default constructible or not
    // components, so these give nullptr too.
    if (info == nullptr || !info->addTo) return nullptr;
    return info->addTo(*this);
}

Scene GameObject::scene() const {
    return Scene(sceneHandle_);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World::RefreshActiveInHierarchy(*this);
}

namespace {
GameObject* FindIn(GameObject& go, std::string_view name) {
    if (go.activeInHierarchy() && go.name() == name) return &go;
    // An inactive object hides its whole branch, as nothing below it can be active.
    if (!go.activeInHierarchy()) return nullptr;
    for (auto& child : go.children())
        if (GameObject* found = FindIn(*child, name)) return found;
    return nullptr;
}
} // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    const bool rooted = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    const auto slash = nameOrPath.find('/');
    for (auto& scene : World::scenes()) {
        for (auto& root : scene->Roots()) {
            if (slash == std::string_view::npos) {
                if (GameObject* found = FindIn(*root, nameOrPath)) return found;
                continue;
            }
            // A path starts at a root object (or anywhere, unless it begins with '/').
            std::vector<GameObject*> starts;
            std::vector<GameObject*> stack{root.get()};
            while (!stack.empty()) {
                GameObject* go = stack.back();
                stack.pop_back();
                // Inactive starts are kept here; the active check is made on the path's final
                // object.
                if (go->name() == nameOrPath.substr(0, slash)) starts.push_back(go);
                if (rooted) break;
                for (auto& c : go->children())
                    stack.push_back(c.get());
            }
            for (GameObject* start : starts) {
                // For "a/b/c" the start is named "a" and its Transform looks up "b/c".
                Transform* t = start->transform()->Find(nameOrPath.substr(slash + 1));
                if (t != nullptr && t->gameObject()->activeInHierarchy()) return t->gameObject();
            }
        }
    }
    return nullptr;
}

} // namespace engine
