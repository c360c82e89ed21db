#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class Component;
class MonoBehaviour;

// Which per-frame messages a class really implements; the engine keeps run lists only for those.
enum MessageBits : std::uint32_t {
    kMessageStart = 1u << 0,
    kMessageUpdate = 1u << 1,
    kMessageFixedUpdate = 1u << 2,
    kMessageLateUpdate = 1u << 3,
    kMessageOnGUI = 1u << 4,
};

// One entry of the class table: what the engine knows of a component or record class.
struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<std::type_index> bases;                 // direct bases and implemented interfaces
    std::function<Component*(class GameObject&)> addTo; // adds a new instance to an object
    std::uint32_t messages = 0;
    int executionOrder = 0;
    // Methods callable by name (Invoke, persistent events, animation events).
    std::unordered_map<std::string, std::function<void(Object&)>> methods;
    // Methods that take one bool, called by persistent listeners that carry their argument
    // (an object's SetActive).
    std::unordered_map<std::string, std::function<void(Object&, bool)>> boolMethods;

    const std::function<void(Object&)>* FindMethod(std::string_view method) const;
    const std::function<void(Object&, bool)>* FindBoolMethod(std::string_view method) const;
    bool IsA(std::type_index other) const;
};

class ClassRegistry {
  public:
    // The entry of a class, made on first use. Explicit registration adds its name, bases and
    // methods; a class that is never registered still gets an entry under its C++ name.
    template <class T> static ClassInfo& Get();
    static ClassInfo* FindByName(std::string_view name);
    static ClassInfo* Find(std::type_index type);
    // Every registered class that is, derives from or implements `type`, in registration order.
    static std::vector<const ClassInfo*> AllOf(std::type_index type);
    template <class T> static std::vector<const ClassInfo*> AllOf() { return AllOf(typeid(T)); }
    static std::string ShortName(const std::type_info& type);

  private:
    static ClassInfo& Entry(std::type_index type, std::string_view fallbackName);

  public:
    static void SetNameOf(ClassInfo& info, std::string_view name);
};

namespace detail {

template <class T> constexpr std::uint32_t DetectMessages() {
    if constexpr (!std::is_base_of_v<MonoBehaviour, T>) {
        return 0;
    } else {
        // A member pointer's class is the class that declares the member, so these tell whether T
        // (or a base of its own) overrides the message or only inherits the empty default.
        std::uint32_t bits = 0;
        if (!std::is_same_v<decltype(&T::Start), void (MonoBehaviour::*)()>) bits |= kMessageStart;
        if (!std::is_same_v<decltype(&T::Update), void (MonoBehaviour::*)()>) bits |= kMessageUpdate;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (MonoBehaviour::*)()>)
            bits |= kMessageFixedUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (MonoBehaviour::*)()>) bits |= kMessageLateUpdate;
        if (!std::is_same_v<decltype(&T::OnGUI), void (MonoBehaviour::*)()>) bits |= kMessageOnGUI;
        return bits;
    }
}

template <class T> constexpr int DetectExecutionOrder() {
    if constexpr (requires { T::ExecutionOrder; })
        return T::ExecutionOrder;
    else
        return 0;
}

} // namespace detail

template <class T> ClassInfo& ClassRegistry::Get() {
    static ClassInfo* info = [] {
        ClassInfo& entry = Entry(typeid(T), ShortName(typeid(T)));
        entry.messages = detail::DetectMessages<T>();
        entry.executionOrder = detail::DetectExecutionOrder<T>();
        return &entry;
    }();
    return *info;
}

namespace detail {

// What GLOAMWICK_CLASS checks of the bases a registration declares, at compile time: each one is a
// real base of the class, none is reached through another declared one (list the direct bases and
// interfaces only), and a class of the object model declares the base it derives from, so that the
// chain up to Object is known to IsA and to method lookup.
template <class T, class... Bases>
inline constexpr bool kDeclaredBasesAreBases = ((std::is_base_of_v<Bases, T> &&
                                                 !std::is_same_v<Bases, T>)&&...);
template <class A, class... Bases>
inline constexpr bool kNoneDerivesFrom = (!(std::is_base_of_v<A, Bases> && !std::is_same_v<A, Bases>)&&...);
template <class... Bases>
inline constexpr bool kDeclaredBasesAreDirect = (kNoneDerivesFrom<Bases, Bases...> && ...);
template <class T, class... Bases>
inline constexpr bool kDeclaredBasesReachObject =
    !std::is_base_of_v<Object, T> || std::is_same_v<Object, T> || (std::is_base_of_v<Object, Bases> || ...);

template <class T, class... Bases> consteval bool CheckDeclaredBases() {
    static_assert(kDeclaredBasesAreBases<T, Bases...>,
                  "GLOAMWICK_CLASS: a declared base is not a base of the class");
    static_assert(kDeclaredBasesAreDirect<Bases...>,
                  "GLOAMWICK_CLASS: a declared base is already a base of another declared one");
    static_assert(kDeclaredBasesReachObject<T, Bases...>,
                  "GLOAMWICK_CLASS: the class's own base in the object model is missing from the list");
    return true;
}

template <class... Bases> std::vector<std::type_index> BaseTypes() {
    return {std::type_index(typeid(Bases))...};
}

} // namespace detail

// Registration of a class under its name, with its bases and the methods content may call by name:
//   GLOAMWICK_CLASS(LevelExit, Interactable) { GLOAMWICK_METHOD(Open); }
// A second class registered under a name already taken is refused (std::logic_error, at load).
template <class T> class ClassBuilder {
  public:
    using Class = T;
    ClassBuilder(std::string_view name, std::vector<std::type_index> bases);
    template <class M> ClassBuilder& Method(std::string_view name, M method) {
        info_.methods[std::string(name)] = [method](Object& target) {
            (static_cast<T&>(dynamic_cast<T&>(target)).*method)();
        };
        return *this;
    }
    template <class M> ClassBuilder& BoolMethod(std::string_view name, M method) {
        info_.boolMethods[std::string(name)] = [method](Object& target, bool argument) {
            (static_cast<T&>(dynamic_cast<T&>(target)).*method)(argument);
        };
        return *this;
    }
    ClassInfo& info() { return info_; }

  private:
    ClassInfo& info_;
};

} // namespace engine

#define GLOAMWICK_CLASS_CONCAT2(a, b) a##b
#define GLOAMWICK_CLASS_CONCAT(a, b) GLOAMWICK_CLASS_CONCAT2(a, b)

// Registers class T (first argument) with its direct bases and interfaces (the rest) and opens the
// body in which its callable methods are listed. Put it in the class's .cpp file, inside the class's
// namespace, with the plain class name.
#define GLOAMWICK_CLASS(T, ...)                                                                              \
    static_assert(::engine::detail::CheckDeclaredBases<T __VA_OPT__(, ) __VA_ARGS__>());                     \
    static void GLOAMWICK_CLASS_CONCAT(gloamwickRegister_, T)(::engine::ClassBuilder<T> & builder);          \
    [[maybe_unused]] static const bool GLOAMWICK_CLASS_CONCAT(gloamwickRegistered_, T) = [] {                \
        ::engine::ClassBuilder<T> builder(#T, ::engine::detail::BaseTypes<__VA_ARGS__>());                   \
        GLOAMWICK_CLASS_CONCAT(gloamwickRegister_, T)(builder);                                              \
        return true;                                                                                         \
    }();                                                                                                     \
    static void GLOAMWICK_CLASS_CONCAT(gloamwickRegister_,                                                   \
                                       T)([[maybe_unused]] ::engine::ClassBuilder<T> & builder)

// A method of the class being registered that content may call by name: GLOAMWICK_METHOD(Open).
// The older two-argument form GLOAMWICK_METHOD(Open) still compiles, and must name the class.
#define GLOAMWICK_METHOD(...)                                                                                \
    GLOAMWICK_METHOD_N(__VA_ARGS__, GLOAMWICK_METHOD_2, GLOAMWICK_METHOD_1, unused)(__VA_ARGS__)
#define GLOAMWICK_METHOD_N(_1, _2, N, ...) N
// A method taking one bool that content may call with the listener's argument:
// GLOAMWICK_BOOL_METHOD(SetActive).
#define GLOAMWICK_BOOL_METHOD(M) builder.BoolMethod(#M, &std::remove_reference_t<decltype(builder)>::Class::M)
#define GLOAMWICK_METHOD_1(M) builder.Method(#M, &std::remove_reference_t<decltype(builder)>::Class::M)
#define GLOAMWICK_METHOD_2(T, M)                                                                             \
    static_assert(std::is_same_v<T, std::remove_reference_t<decltype(builder)>::Class>,                      \
                  "GLOAMWICK_METHOD names another class than the one registered");                           \
    GLOAMWICK_METHOD_1(M)
