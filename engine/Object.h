#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Transform;
struct ClassInfo;
class FieldVisitor;
struct Vector3;
struct Quaternion;

// What the engine throws when code reaches through a missing object: a null or destroyed Ref, a
// component that is not there. Caught at every message boundary and logged, like a script error.
class NullReferenceException : public std::runtime_error {
  public:
    explicit NullReferenceException(const std::string& what) : std::runtime_error(what) {}
};

// Where an object sits in the engine's table of live objects. A slot is reused after its object is
// gone, with a new generation, so an old handle can always tell that its object has died.
struct ObjectHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

// Base of everything the engine owns and the game refers to: game objects and components.
// Objects are created by the engine (GameObject::Create, AddComponent, Instantiate) and destroyed
// only through Destroy / DestroyImmediate; code keeps them beyond one call through Ref<T>.
class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    virtual const std::string& name() const;
    virtual void SetName(std::string name);
    int GetInstanceID() const { return instanceId_; }
    ObjectHandle handle() const { return handle_; }

    // Deferred: the object stays alive until the end of the frame's update phase (or until `delay`
    // seconds of game time have passed), then it is disabled and destroyed, children first.
    // Destroying a game object's Transform is refused, as the engine does.
    static void Destroy(Object* object, float delay = 0.0f);
    // The same at once: gone before the next statement.
    static void DestroyImmediate(Object* object);
    // Moves a root game object (or the object of a component) to the scene that is never unloaded.
    static void DontDestroyOnLoad(Object* object);

    // A deep copy of a game object (with its children) or of a component's game object, made
    // through the serialized fields; references inside the copy point at the copy's own parts.
    // The copy's Awake and OnEnable run inside the call when it is active; Start before its first
    // Update. A component gives back the copy's matching component. Without a position the copy
    // keeps the original's world position and rotation; with a parent and no position it keeps
    // its local ones unless `instantiateInWorldSpace`. Throws ArgumentException for a null
    // original. Defined in the engine's content library (gloamwick_engine_content).
    template <class T> static T* Instantiate(T* original) {
        return static_cast<T*>(InstantiateObject(original, nullptr, nullptr, nullptr, true));
    }
    template <class T>
    static T* Instantiate(T* original, const Vector3& position, const Quaternion& rotation) {
        return static_cast<T*>(InstantiateObject(original, &position, &rotation, nullptr, true));
    }
    template <class T>
    static T* Instantiate(T* original, Transform* parent, bool instantiateInWorldSpace = false) {
        return static_cast<T*>(
            InstantiateObject(original, nullptr, nullptr, parent, instantiateInWorldSpace));
    }
    template <class T>
    static T* Instantiate(T* original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent) {
        return static_cast<T*>(InstantiateObject(original, &position, &rotation, parent, true));
    }

    template <class T> static T* FindObjectOfType();
    template <class T> static std::vector<T*> FindObjectsOfType();

    // The serialized fields, in declaration order (engine/Serialization.h). A class that has
    // fields overrides this and visits its base's fields first.
    virtual void VisitFields(FieldVisitor& /*visitor*/) {}

    // True between Destroy and the moment the object really goes.
    bool IsDestroyPending() const { return destroyPending_; }

  protected:
    Object();

  private:
    // Object::Instantiate's work, in the content library.
    static Object* InstantiateObject(Object* original, const Vector3* position, const Quaternion* rotation,
                                     Transform* parent, bool worldSpace);

    friend class World;
    friend class GameObject;
    friend class Component;

    ObjectHandle handle_;
    int instanceId_ = 0;
    bool destroyPending_ = false;
    std::string name_;
};

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// Slot 0 is never used, so a default handle resolves to nothing.
extern std::vector<ObjectSlot> objectSlots;

// Every live component in creation order (nulls where one has gone), for the finds.
const std::vector<Component*>& ComponentsInCreationOrder();
bool IsFindable(const Component* component);
// Grows whenever what the finds can see may change: a component comes or goes, or an object turns
// on or off in the hierarchy.
extern std::uint64_t findablesVersion;
} // namespace detail

// Resolves a handle to its object when the object is still alive; nullptr once it is gone.
inline Object* ResolveHandle(ObjectHandle handle) {
    if (handle.slot == 0 || handle.slot >= detail::objectSlots.size()) return nullptr;
    const detail::ObjectSlot& slot = detail::objectSlots[handle.slot];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

template <class T> T* Object::FindObjectOfType() {
    for (Component* c : detail::ComponentsInCreationOrder()) {
        if (c == nullptr || !detail::IsFindable(c)) continue;
        if (auto* found = dynamic_cast<T*>(c)) return found;
    }
    return nullptr;
}

// A FindObjectOfType result, looked up again only once what the finds see has changed: for the
// lookups made every frame.
//   static engine::CachedFind<DialogueStatus> status;  ...  status.Get()
template <class T> class CachedFind {
  public:
    T* Get() {
        if (seen_ != detail::findablesVersion) {
            found_ = Object::FindObjectOfType<T>();
            seen_ = detail::findablesVersion;
        }
        return found_;
    }

  private:
    T* found_ = nullptr;
    std::uint64_t seen_ = ~std::uint64_t{0};
};

template <class T> std::vector<T*> Object::FindObjectsOfType() {
    std::vector<T*> result;
    for (Component* c : detail::ComponentsInCreationOrder()) {
        if (c == nullptr || !detail::IsFindable(c)) continue;
        if (auto* found = dynamic_cast<T*>(c)) result.push_back(found);
    }
    return result;
}

} // namespace engine
