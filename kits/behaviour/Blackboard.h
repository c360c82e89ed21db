#pragma once
// Blackboards: the named, typed variables through which a graph's tasks share data. Each graph owner
// has one; the scene has one global blackboard ("Global/Name" in a binding).
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Serialization.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioClip.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace behaviour {

// One variable. Its C++ type is fixed when it is made (from its content type name, see VariableTypes).
class Variable {
  public:
    Variable(std::string name, std::string typeName, std::type_index type)
        : name_(std::move(name)), typeName_(std::move(typeName)), type_(type) {}
    virtual ~Variable() = default;
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

    const std::string& name() const { return name_; }
    // The content's name of the type ("float", "GameEntity", "List<GameEntity>").
    const std::string& typeName() const { return typeName_; }
    std::type_index type() const { return type_; }

    // Variables that hold one engine object: the object, whatever the declared class.
    virtual bool holdsObject() const { return false; }
    virtual engine::Object* objectValue() const { return nullptr; }

    // The value as the member "value" of a record (content, Instantiate).
    virtual void VisitValue(engine::FieldVisitor& v) = 0;
    // A new variable of the same name and type holding a copy of the value.
    virtual std::unique_ptr<Variable> Clone() const = 0;
    // Takes the value of a variable of the same type (through SetValue); false for another type.
    virtual bool Assign(const Variable& other) = 0;

    // Called after every SetValue that changed the value (or any SetValue, for types without ==).
    int AddChangedListener(std::function<void(Variable&)> listener);
    void RemoveChangedListener(int id);

  protected:
    void NotifyChanged() {
        if (!listeners_.empty()) CallListeners();
    }

  private:
    void CallListeners();
    std::string name_;
    std::string typeName_;
    std::type_index type_;
    std::vector<std::pair<int, std::function<void(Variable&)>>> listeners_;
    int lastListener_ = 0;
};

namespace detail {
template <class T> struct IsObjectRef : std::false_type {};
template <class T> struct IsObjectRef<engine::Ref<T>> : std::true_type {};
template <class T>
concept EqualityComparable = requires(const T& a, const T& b) {
    { a == b } -> std::convertible_to<bool>;
};
// An animation curve in content: {"keys": [{"time": t, "value": v}, ...], "stepped": bool}.
struct KeyRecord {
    float time = 0.0f;
    float value = 0.0f;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("time", time);
        v.Field("value", value);
    }
};
void VisitCurve(engine::FieldVisitor& v, std::string_view name, engine::AnimationCurve& curve);
} // namespace detail

template <class T> class VariableOf final : public Variable {
  public:
    VariableOf(std::string name, std::string typeName, T value = T{})
        : Variable(std::move(name), std::move(typeName), typeid(T)), value_(std::move(value)) {}

    const T& value() const { return value_; }
    // The stored value itself, for tasks that fill a list in place (no change callback).
    T& storage() { return value_; }
    void SetValue(const T& value) {
        if constexpr (detail::EqualityComparable<T>) {
            if (value_ == value) return;
        }
        value_ = value;
        NotifyChanged();
    }

    bool holdsObject() const override { return detail::IsObjectRef<T>::value; }
    engine::Object* objectValue() const override {
        if constexpr (detail::IsObjectRef<T>::value) {
            auto* target = value_.get();
            if constexpr (std::is_base_of_v<engine::Object, std::remove_pointer_t<decltype(target)>>)
                return target;
            else
                return dynamic_cast<engine::Object*>(target);
        } else {
            return nullptr;
        }
    }
    void VisitValue(engine::FieldVisitor& v) override {
        if constexpr (std::is_same_v<T, engine::AnimationCurve>)
            detail::VisitCurve(v, "value", value_);
        else
            v.Field("value", value_);
    }
    std::unique_ptr<Variable> Clone() const override {
        return std::make_unique<VariableOf<T>>(name(), typeName(), value_);
    }
    bool Assign(const Variable& other) override {
        auto* typed = dynamic_cast<const VariableOf<T>*>(&other);
        if (typed == nullptr) return false;
        SetValue(typed->value_);
        return true;
    }

  private:
    T value_;
};

// The variable types content can name. The kit knows bool, int, float, string, Vector2, Vector3,
// Color, Object, GameObject, Transform, AudioClip, AudioClip[], AnimationCurve and the lists
// List<GameObject>, List<Transform>; the game adds its classes and enums:
//   GLOAMWICK_OBJECT_VARIABLE(GameEntity);   // "GameEntity" and "List<GameEntity>"
//   GLOAMWICK_ENUM_VARIABLE(FacingDirection); // an int in content
class VariableTypes {
  public:
    struct Type {
        std::string name;
        std::type_index type;
        std::function<std::unique_ptr<Variable>(std::string name)> make;
    };
    template <class T> static bool Register(std::string name) {
        return Add(name, typeid(T), [name](std::string variable) -> std::unique_ptr<Variable> {
            return std::make_unique<VariableOf<T>>(std::move(variable), name);
        });
    }
    static const Type* Find(std::string_view name);
    static const Type* Find(std::type_index type);
    // "the float", "GameEntity" ...: a type's content name for error lines.
    static std::string NameOf(std::type_index type);

  private:
    static bool Add(const std::string& name, std::type_index type,
                    std::function<std::unique_ptr<Variable>(std::string)> make);
};

class Blackboard {
  public:
    Blackboard() = default;
    Blackboard(const Blackboard& other) { *this = other; }
    Blackboard& operator=(const Blackboard& other);
    Blackboard(Blackboard&&) = default;
    Blackboard& operator=(Blackboard&&) = default;

    // nullptr when there is no such variable.
    Variable* GetVariable(std::string_view name) const;
    template <class T> VariableOf<T>* GetVariable(std::string_view name) const {
        return dynamic_cast<VariableOf<T>*>(GetVariable(name));
    }
    // The value of a variable that must exist with this type: std::out_of_range when it is
    // missing, std::bad_cast when it holds another type.
    template <class T> const T& GetValue(std::string_view name) const {
        Variable* variable = GetVariable(name);
        if (variable == nullptr) ThrowMissing(name);
        auto* typed = dynamic_cast<VariableOf<T>*>(variable);
        if (typed == nullptr) throw std::bad_cast();
        return typed->value();
    }
    // The value, or `fallback` when the variable is missing or of another type.
    template <class T> T GetValueOr(std::string_view name, T fallback) const {
        auto* typed = GetVariable<T>(name);
        return typed != nullptr ? typed->value() : fallback;
    }
    // Sets a variable, adding it (under the kit's name of T) when it is missing; std::bad_cast when
    // it exists with another type.
    template <class T> VariableOf<T>& SetValue(std::string_view name, const T& value) {
        Variable* variable = GetVariable(name);
        if (variable == nullptr) {
            auto made =
                std::make_unique<VariableOf<T>>(std::string(name), VariableTypes::NameOf(typeid(T)), value);
            auto& typed = *made;
            variables_.push_back(std::move(made));
            return typed;
        }
        auto* typed = dynamic_cast<VariableOf<T>*>(variable);
        if (typed == nullptr) throw std::bad_cast();
        typed->SetValue(value);
        return *typed;
    }
    // Adds a variable. One of the same name and type takes its value instead (and stays the one
    // bound parameters reach); one of the same name and another type is replaced.
    Variable& AddVariable(std::unique_ptr<Variable> variable);
    const std::vector<std::unique_ptr<Variable>>& variables() const { return variables_; }
    void Clear() { variables_.clear(); }

    // Content: {"variables": [{"name": .., "type": .., "value": ..}, ...]}.
    void VisitFields(engine::FieldVisitor& v);
    // The same list as the member `member` of the record being visited (graph files).
    void VisitVariables(engine::FieldVisitor& v, std::string_view member);

  private:
    [[noreturn]] static void ThrowMissing(std::string_view name);
    std::vector<std::unique_ptr<Variable>> variables_;
};

// The scene's global blackboard: a component whose variables join the kit's global blackboard when
// it wakes. Bindings reach them as "Global/Name".
class GlobalBlackboard : public engine::MonoBehaviour {
  public:
    static constexpr std::string_view kPrefix = "Global/";
    // Before the owners, so their graphs bind to the scene's values.
    static constexpr int ExecutionOrder = -100;
    Blackboard Variables;

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override {
        engine::MonoBehaviour::VisitFields(v);
        v.Field("Variables", Variables);
    }

    // The global variables of the running game (emptied by Engine::Reset).
    static Blackboard& Global();
};

} // namespace behaviour

#define GLOAMWICK_BEHAVIOUR_CONCAT2(a, b) a##b
#define GLOAMWICK_BEHAVIOUR_CONCAT(a, b) GLOAMWICK_BEHAVIOUR_CONCAT2(a, b)

// Makes an engine object class a blackboard type, alone and as a list.
#define GLOAMWICK_OBJECT_VARIABLE(T)                                                                         \
    [[maybe_unused]] static const bool GLOAMWICK_BEHAVIOUR_CONCAT(gloamwickObjectVariable_, T) =             \
        ::behaviour::VariableTypes::Register<::engine::Ref<T>>(#T) &&                                        \
        ::behaviour::VariableTypes::Register<std::vector<::engine::Ref<T>>>("List<" #T ">")

// Makes an enum a blackboard type (its number in content).
#define GLOAMWICK_ENUM_VARIABLE(T)                                                                           \
    [[maybe_unused]] static const bool GLOAMWICK_BEHAVIOUR_CONCAT(gloamwickEnumVariable_, T) =               \
        ::behaviour::VariableTypes::Register<T>(#T)
