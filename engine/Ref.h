#pragma once
#include "engine/Object.h"

#include <cstddef>
#include <typeinfo>

namespace engine {

// A weak handle to an engine object (or to an interface an engine object implements).
// It reads as null once the object has been destroyed, like the engine's object equality, and
// dereferencing a null or dead Ref throws NullReferenceException instead of touching freed memory.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Assign(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>> Ref(const Ref<U>& other) {
        Assign(other.get());
    }

    Ref& operator=(T* object) {
        Assign(object);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Assign(nullptr);
        return *this;
    }

    // The object, or nullptr when there is none or it has been destroyed.
    T* get() const {
        if (pointer_ == nullptr) return nullptr;
        return ResolveHandle(handle_) != nullptr ? pointer_ : nullptr;
    }

    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    explicit operator bool() const { return get() != nullptr; }

    // Handles compare by the objects they reach: two dead handles are equal, like two nulls.
    template <class U> bool operator==(const Ref<U>& other) const {
        return Address(get()) == Address(other.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* object) const { return get() == object; }

  private:
    template <class U> static const void* Address(const U* p) {
        if constexpr (std::is_base_of_v<Object, U>)
            return static_cast<const Object*>(p);
        else
            return dynamic_cast<const void*>(p);
    }

    T& Deref() const {
        T* object = get();
        if (object == nullptr) {
            throw NullReferenceException(
                pointer_ == nullptr ? std::string("Object reference not set to an instance of an object")
                                    : std::string("The object has been destroyed but you are still "
                                                  "trying to access it"));
        }
        return *object;
    }

    void Assign(T* object) {
        pointer_ = object;
        if (object == nullptr) {
            handle_ = {};
            return;
        }
        const Object* owner = nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            owner = object;
        else
            owner = dynamic_cast<const Object*>(object);
        if (owner == nullptr || ResolveHandle(owner->handle()) == nullptr) {
            pointer_ = nullptr;
            handle_ = {};
            return;
        }
        handle_ = owner->handle();
    }

    T* pointer_ = nullptr;
    ObjectHandle handle_;
};

template <class T> Ref(T*) -> Ref<T>;

} // namespace engine
