/*
 * Stores listeners bound by target and method name, and calls them before the plain runtime
 * callbacks. Method names are looked up in the target's class info at each Invoke, so a wrong name
 * shows up there as a warning and not when it is added.
 */
#include "engine/UnityEvent.h"

#include "engine/ClassRegistry.h"
#include "engine/Component.h"
#include "engine/Debug.h"

namespace engine {

void UnityEvent::AddPersistentListener(Object* target, std::string methodName, UnityEventCallState state) {
    // The empty optional makes Invoke look for a method without arguments.
    persistent_.push_back({Ref<Object>(target), std::move(methodName), state, std::nullopt});
}

void UnityEvent::AddPersistentListener(Object* target, std::string methodName, bool argument,
                                       UnityEventCallState state) {
    persistent_.push_back({Ref<Object>(target), std::move(methodName), state, argument});
}

std::string UnityEvent::GetPersistentMethodName(int index) const {
    if (index < 0 || index >= GetPersistentEventCount()) return {};
    return persistent_[index].methodName;
}

Object* UnityEvent::GetPersistentTarget(int index) const {
    if (index < 0 || index >= GetPersistentEventCount()) return nullptr;
    // Null also when the target has been destroyed, since the Ref is weak.
    return persistent_[index].target.get();
}

void UnityEvent::SetPersistentListenerState(int index, UnityEventCallState state) {
    if (index < 0 || index >= GetPersistentEventCount()) return;
    persistent_[index].state = state;
}

namespace {
// Components supply their own class info; other objects are found by their dynamic type, and
// callers must handle a null result.
const ClassInfo* InfoOf(Object& target) {
    if (auto* component = dynamic_cast<Component*>(&target)) return &component->classInfo();
    return ClassRegistry::Find(typeid(target));
}
} // namespace

void UnityEvent::Invoke() {
    // Copies: a listener may change the event it is called from.
    const std::vector<PersistentListener> persistent = persistent_;
    for (const PersistentListener& listener : persistent) {
        if (listener.state == UnityEventCallState::Off) continue;
        Object* target = listener.target.get();
        // Checked just before each call, so a target destroyed by an earlier listener is skipped
        // silently.
        if (target == nullptr) continue;
        const ClassInfo* info = InfoOf(*target);
        // Tests whether an argument is present, not its value: a stored false still calls the bool
        // method.
        if (listener.boolArgument) {
            if (const auto* method = info != nullptr ? info->FindBoolMethod(listener.methodName) : nullptr) {
                (*method)(*target, *listener.boolArgument);
                continue;
            }
        } else if (const auto* method = info != nullptr ? info->FindMethod(listener.methodName) : nullptr) {
            (*method)(*target);
            continue;
        }
        Debug::LogWarning("Persistent listener " + (info ? info->name : std::string("?")) + "." +
                          listener.methodName + " on '" + target->name() + "' has no such method.");
    }
    // Copied only after the persistent calls, so a callback they add runs in this Invoke; one
    // added by a runtime callback waits for the next.
    const std::vector<std::function<void()>> runtime = runtime_;
    for (const auto& listener : runtime)
        listener();
}

} // namespace engine
