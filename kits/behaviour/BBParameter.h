#pragma once
// A task parameter of type T: bound by name to a blackboard variable, or holding its own value.
// Reading gives the bound variable's current value (or the own value when unbound); writing sets the
// variable (or the own value). Tasks bound to one name therefore see each other's writes at once.
//
// In content a parameter is {"value": ..} or {"bind": "Name"} ("Global/Name" for the scene's global
// blackboard). Either may be left out: a parameter the content does not mention keeps what the
// task's constructor gave it.
#include "kits/behaviour/Blackboard.h"

#include "engine/content/FieldProblem.h"

#include <string>
#include <type_traits>

namespace behaviour {

class BBParameterBase;

// Visits a task's fields to reach its parameters (binding them to a blackboard when a graph starts).
class ParameterVisitor : public engine::FieldVisitor {
  public:
    virtual void Parameter(std::string_view name, BBParameterBase& parameter) = 0;

    // Everything else a task lists is passed over.
    void Value(std::string_view, bool&) override {}
    void Value(std::string_view, std::int32_t&) override {}
    void Value(std::string_view, float&) override {}
    void Value(std::string_view, std::string&) override {}
    void Value(std::string_view, engine::Vector2&) override {}
    void Value(std::string_view, engine::Vector3&) override {}
    void Value(std::string_view, engine::Quaternion&) override {}
    void Value(std::string_view, engine::Color&) override {}
    void Value(std::string_view, engine::Color32&) override {}
    void Value(std::string_view, engine::Rect&) override {}
    void Value(std::string_view, engine::Bounds&) override {}
    void Array(std::string_view, std::size_t, const std::function<void(std::size_t)>&,
               const engine::ElementVisit&) override {}
    void Record(std::string_view name, const std::function<void(engine::FieldVisitor&)>& fields) override {
        const std::string outer = std::move(recordName_);
        recordName_ = std::string(name);
        fields(*this);
        recordName_ = outer;
    }
    // The name of the field being visited (a parameter is visited as a record).
    const std::string& recordName() const { return recordName_; }
    void Reference(std::string_view, const engine::ObjectReferenceSlot&) override {}
    void AssetReference(std::string_view, const engine::AssetReferenceSlot&) override {}
    void Event(std::string_view, engine::UnityEvent&) override {}

  private:
    std::string recordName_;
};

// While a graph file is read, the variables its parameters may bind to (its own blackboard and its
// declared globals), so a binding to a missing variable or of the wrong type is a content error.
struct BindingScope {
    BindingScope(const Blackboard* local, const Blackboard* globals);
    ~BindingScope();
    BindingScope(const BindingScope&) = delete;
    BindingScope& operator=(const BindingScope&) = delete;

    static const BindingScope* Current();
    // The variable a name reaches in this scope, nullptr when none.
    const Variable* Find(std::string_view name) const;

    const Blackboard* local;
    const Blackboard* globals;
    const BindingScope* outer;
};

class BBParameterBase {
  public:
    virtual ~BBParameterBase() = default;

    // The variable name it is bound to ("" when it holds its own value).
    const std::string& name() const { return name_; }
    bool isBound() const { return !name_.empty(); }
    // Binds it by name (or unbinds it with ""); it reaches the variable at the next Bind.
    void SetName(std::string name) {
        name_ = std::move(name);
        Unlink();
    }
    virtual std::type_index type() const = 0;
    // Whether a variable can serve this parameter.
    virtual bool Accepts(const Variable& variable) const = 0;
    // Links a bound parameter to its variable on `local` (or the global blackboard for "Global/").
    // std::invalid_argument naming the variable when it is missing or of another type.
    void Bind(Blackboard& local);

  protected:
    virtual void Link(Variable* variable) = 0;
    virtual void Unlink() = 0;
    // After content named a binding: checks it against the graph being read.
    void CheckBinding(engine::FieldVisitor& v) const;

    std::string name_;
};

template <class T> class BBParameter final : public BBParameterBase {
  public:
    BBParameter() = default;
    BBParameter(T value) : own_(std::move(value)) {}

    // The bound variable's value, or the own value.
    const T& value() const {
        if (variable_ != nullptr) return variable_->value();
        if (untyped_ != nullptr) return ReadUntyped();
        return own_;
    }
    operator const T&() const { return value(); }
    void SetValue(const T& value) {
        if (variable_ != nullptr)
            variable_->SetValue(value);
        else
            own_ = value;
    }
    BBParameter& operator=(const T& value) {
        SetValue(value);
        return *this;
    }
    // The storage itself (the variable's or the own value), for filling a list in place.
    T& storage() { return variable_ != nullptr ? variable_->storage() : own_; }

    // A parameter counts as null when its value is null (object references and assets).
    bool isNull() const {
        if constexpr (requires(const T& t) { t == nullptr; })
            return value() == nullptr;
        else
            return false;
    }
    bool isLinked() const { return variable_ != nullptr || untyped_ != nullptr; }

    std::type_index type() const override { return typeid(T); }
    bool Accepts(const Variable& variable) const override {
        if (variable.type() == typeid(T)) return true;
        // An object parameter takes any variable holding one object.
        return std::is_same_v<T, engine::Ref<engine::Object>> && variable.holdsObject();
    }

    void VisitFields(engine::FieldVisitor& v) {
        if (auto* parameters = dynamic_cast<ParameterVisitor*>(&v))
            return parameters->Parameter(parameters->recordName(), *this);
        if constexpr (std::is_same_v<T, engine::AnimationCurve>)
            detail::VisitCurve(v, "value", own_);
        else
            v.Field("value", own_);
        std::string bound = name_;
        v.Field("bind", bound);
        if (bound != name_) SetName(bound);
        if (!name_.empty()) CheckBinding(v);
    }

  protected:
    void Link(Variable* variable) override {
        Unlink();
        variable_ = dynamic_cast<VariableOf<T>*>(variable);
        if (variable_ == nullptr) untyped_ = variable;
    }
    void Unlink() override {
        variable_ = nullptr;
        untyped_ = nullptr;
    }

  private:
    const T& ReadUntyped() const {
        if constexpr (std::is_same_v<T, engine::Ref<engine::Object>>) {
            cache_ = untyped_->objectValue();
            return cache_;
        } else {
            return own_;
        }
    }

    T own_{};
    VariableOf<T>* variable_ = nullptr;
    Variable* untyped_ = nullptr; // an object variable of another class, read through objectValue
    mutable T cache_{};
};

// Binds every parameter that `visit` lists (a task's or a node's fields) to a blackboard;
// std::invalid_argument naming `owner` and the parameter when one fails.
void BindParameters(Blackboard& blackboard, const std::function<void(engine::FieldVisitor&)>& visit,
                    const std::string& owner);

} // namespace behaviour
