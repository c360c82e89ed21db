#pragma once
#include "engine/Object.h"

#include <cstring>
#include <type_traits>
#include <utility>

namespace gloamwick {

// One subscription of the event hub: a method bound to its target, or a plain function. Two handlers
// are equal when they reach the same method on the same target, so a component removes exactly what
// it added by building the same handler again. Each event has its own handler type (the Tag), so a
// handler of one event cannot be given to another.
//
// When the target is an engine object the handler remembers its handle: a raise skips a handler whose
// target has been destroyed instead of calling into freed memory.
template <class Tag, class... Args> class EventHandler {
  public:
    using Function = void (*)(Args...);

    EventHandler() = default;

    EventHandler(Function function) {
        if (function == nullptr) return;
        call_ = &CallFunction;
        std::memcpy(method_, &function, sizeof function);
    }

    // Captureless lambdas stand for plain functions; each lambda is its own function.
    template <class F>
    requires(std::is_convertible_v<F, Function> && !std::is_same_v<std::decay_t<F>, Function>)
        EventHandler(F function)
        : EventHandler(static_cast<Function>(function)) {}

    template <class T, class C>
    requires std::is_base_of_v<C, T> EventHandler(T* target, void (C::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(method_), "member function pointers fit the handler");
        if (target == nullptr || method == nullptr) return;
        call_ = &CallMember<C>;
        target_ = static_cast<C*>(target);
        std::memcpy(method_, &method, sizeof method);
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            owner_ = static_cast<const engine::Object*>(target)->handle();
        } else if constexpr (std::is_polymorphic_v<T>) {
            if (auto* object = dynamic_cast<const engine::Object*>(target)) owner_ = object->handle();
        }
    }

    // The same subscription as {target, Method}, called directly rather than through a member
    // pointer: the form for handlers of events raised every frame.
    //   GameEvents::add_PixelsWiped(GameEvents::PixelsWipedHandler::Bind<&Tracker::OnPixelsWiped>(this));
    template <auto Method, class T> static EventHandler Bind(T* target) {
        EventHandler handler(target, Method);
        if (handler) handler.call_ = &CallBound<MethodClass<decltype(Method)>, Method>;
        return handler;
    }

    // False for the absent callback, which adding and removing ignore.
    explicit operator bool() const { return call_ != nullptr; }

    // Whether the target still exists: always for plain functions and plain objects.
    bool IsAlive() const { return owner_.slot == 0 || engine::ResolveHandle(owner_) != nullptr; }

    // The target when it is an engine object that still exists, else nullptr.
    engine::Object* TargetObject() const {
        return owner_.slot == 0 ? nullptr : engine::ResolveHandle(owner_);
    }

    void operator()(Args... args) const { call_(*this, std::forward<Args>(args)...); }

    // The way of calling (bound or through the member pointer) does not count: the target and the
    // method do.
    bool operator==(const EventHandler& other) const {
        return (call_ == nullptr) == (other.call_ == nullptr) && target_ == other.target_ &&
               owner_.slot == other.owner_.slot && owner_.generation == other.owner_.generation &&
               std::memcmp(method_, other.method_, sizeof method_) == 0;
    }

  private:
    using Call = void (*)(const EventHandler&, Args...);

    template <class M> struct MethodClassOf;
    template <class C> struct MethodClassOf<void (C::*)(Args...)> { using type = C; };
    template <class M> using MethodClass = typename MethodClassOf<M>::type;

    template <class C, auto Method> static void CallBound(const EventHandler& self, Args... args) {
        (static_cast<C*>(self.target_)->*Method)(std::forward<Args>(args)...);
    }

    static void CallFunction(const EventHandler& self, Args... args) {
        Function function;
        std::memcpy(&function, self.method_, sizeof function);
        function(std::forward<Args>(args)...);
    }

    template <class C> static void CallMember(const EventHandler& self, Args... args) {
        void (C::*method)(Args...);
        std::memcpy(&method, self.method_, sizeof method);
        (static_cast<C*>(self.target_)->*method)(std::forward<Args>(args)...);
    }

    Call call_ = nullptr;
    void* target_ = nullptr;
    engine::ObjectHandle owner_;
    alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
};

} // namespace gloamwick
