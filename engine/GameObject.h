#pragma once
#include "engine/ClassRegistry.h"
#include "engine/Component.h"
#include "engine/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

// An object of a scene: a name, a tag, a layer, an active switch, its components (the Transform
// first) and its children, which it owns.
class GameObject final : public Object {
  public:
    // A new active root object in the active scene (or under `parent`).
    static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    // The first active object of that name in the loaded scenes; a path "a/b" walks children.
    static GameObject* Find(std::string_view nameOrPath);

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    Scene scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Adds a component; on an active object its Awake and OnEnable run inside the call.
    template <class T> T* AddComponent();
    // Adds a component by its registered class name; nullptr when the class is unknown.
    Component* AddComponent(std::string_view className);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Components in order of addition (the Transform first).
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Children in order.
    const std::vector<std::unique_ptr<GameObject>>& children() const {
        if (childHoles_ > 0) CloseHoles(children_, childHoles_);
        return children_;
    }
    GameObject* parentObject() const { return parent_; }

  private:
    friend class World;
    friend class Transform;
    friend struct SceneRecord;
    GameObject();
    Component* Attach(std::unique_ptr<Component> component, const ClassInfo& info);

    template <class T, class Visit> void VisitChildren(bool includeInactive, Visit&& visit) const;
    // An owner's list (children or a scene's roots) leaves a hole where an object is taken out, so
    // that taking many out costs each one step; the holes close in one pass, before the list is
    // next read or at the end of the destroy pass.
    static void CloseHoles(std::vector<std::unique_ptr<GameObject>>& list, int& holes);

    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    int sceneHandle_ = 0;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<std::unique_ptr<GameObject>> children_;
    mutable int childHoles_ = 0;
    int ownerSlot_ = -1; // place in the owner's list
};

template <class T> T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component class");
    return static_cast<T*>(Attach(std::make_unique<T>(), ClassRegistry::Get<T>()));
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : components_)
        if (auto* found = dynamic_cast<T*>(c.get())) result.push_back(found);
    return result;
}

template <class T, class Visit> void GameObject::VisitChildren(bool includeInactive, Visit&& visit) const {
    // Depth first, this object first; inactive objects are skipped unless asked for.
    if (!includeInactive && !activeInHierarchy_) return;
    if (!visit(*this)) return;
    for (const auto& child : children())
        child->template VisitChildren<T>(includeInactive, visit);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* result = nullptr;
    VisitChildren<T>(includeInactive, [&](const GameObject& go) {
        if (result == nullptr) result = go.GetComponent<T>();
        return result == nullptr;
    });
    return result;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    VisitChildren<T>(includeInactive, [&](const GameObject& go) {
        for (T* c : go.GetComponents<T>())
            result.push_back(c);
        return true;
    });
    return result;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go != nullptr; go = go->parent_) {
        if (!includeInactive && !go->activeInHierarchy_) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> result;
    for (const GameObject* go = this; go != nullptr; go = go->parent_) {
        if (!includeInactive && !go->activeInHierarchy_) continue;
        for (T* c : go->GetComponents<T>())
            result.push_back(c);
    }
    return result;
}

// Component's shortcuts to its object.
template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return gameObject_->GetComponentsInParent<T>(includeInactive);
}

template <class T>
ClassBuilder<T>::ClassBuilder(std::string_view name, std::vector<std::type_index> bases)
    : info_(ClassRegistry::Get<T>()) {
    ClassRegistry::SetNameOf(info_, name);
    info_.bases = std::move(bases);
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>) {
        info_.addTo = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    }
}

} // namespace engine
