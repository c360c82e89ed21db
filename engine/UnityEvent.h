#pragma once
#include "engine/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class UnityEventCallState { Off = 0, EditorAndRuntime = 1, RuntimeOnly = 2 };

// An event without arguments that content wires up: each persistent listener is "object + method
// name", called through the object's class method table, and can be switched off and on. A listener
// may carry a bool argument of its own, for a method that takes one (an object's SetActive). Listeners
// added in code run after the persistent ones.
class UnityEvent {
  public:
    struct PersistentListener {
        Ref<Object> target;
        std::string methodName;
        UnityEventCallState state = UnityEventCallState::RuntimeOnly;
        // The argument the method is called with; none for a method without arguments.
        std::optional<bool> boolArgument;
    };

    void AddPersistentListener(Object* target, std::string methodName,
                               UnityEventCallState state = UnityEventCallState::RuntimeOnly);
    void AddPersistentListener(Object* target, std::string methodName, bool argument,
                               UnityEventCallState state = UnityEventCallState::RuntimeOnly);
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    std::string GetPersistentMethodName(int index) const;
    Object* GetPersistentTarget(int index) const;
    void SetPersistentListenerState(int index, UnityEventCallState state);
    const std::vector<PersistentListener>& persistentListeners() const { return persistent_; }

    void AddListener(std::function<void()> listener) { runtime_.push_back(std::move(listener)); }
    void RemoveAllListeners() { runtime_.clear(); }

    // Calls the listeners that are on, in order; a listener whose object is gone is skipped.
    void Invoke();

  private:
    std::vector<PersistentListener> persistent_;
    std::vector<std::function<void()>> runtime_;
};

} // namespace engine
