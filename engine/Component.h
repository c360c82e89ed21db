#pragma once
#include "engine/Object.h"
#include "engine/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
struct ClassInfo;

// Something attached to a game object. Lifecycle messages are virtual so that engine components
// (bodies, colliders, renderers) follow the same life as the game's scripts.
class Component : public Object {
  public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    const ClassInfo& classInfo() const { return *classInfo_; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Lifecycle messages. Awake runs once, when the object is first active; OnEnable/OnDisable
    // around each time the component starts and stops taking part; OnDestroy last, if it woke.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Whether the component's own switch is on (components without a switch are always on).
    virtual bool IsSwitchedOn() const { return true; }
    bool isAwake() const { return awake_; }
    // On, awake, and on an active object: taking part in the frame.
    bool isActiveAndEnabled() const;

  protected:
    Component() = default;

  public:
    ~Component() override;

  private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    const ClassInfo* classInfo_ = nullptr;
    std::uint64_t creationIndex_ = 0;
    bool awake_ = false;
    bool enabledNotified_ = false; // OnEnable has run without a matching OnDisable
};

// A component with an enabled switch.
class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsSwitchedOn() const override { return enabled_; }

  private:
    bool enabled_ = true;
};

} // namespace engine
