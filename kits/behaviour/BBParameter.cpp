/*
 * Resolves parameter names to blackboard variables at two moments. While content is read,
 * CheckBinding looks in the innermost BindingScope and reports a mismatch as a field problem; when
 * a graph is attached, Bind looks in the live blackboards and throws. Both split off the global
 * prefix the same way and let the parameter decide which variables it accepts. BindParameters
 * applies Bind to a whole owner by sending a visitor through its fields.
 */
#include "kits/behaviour/BBParameter.h"

#include <stdexcept>

namespace behaviour {

namespace {
// The innermost open scope on this thread. Scopes put back the one they replaced, so they must
// close in reverse order of opening.
thread_local const BindingScope* current = nullptr;

// Empty means a local name. The bare prefix with nothing after it also gives empty, so it is
// looked up locally.
std::string_view GlobalName(std::string_view name) {
    return name.starts_with(GlobalBlackboard::kPrefix) ? name.substr(GlobalBlackboard::kPrefix.size())
                                                       : std::string_view();
}
} // namespace

BindingScope::BindingScope(const Blackboard* localVariables, const Blackboard* globalVariables)
    : local(localVariables), globals(globalVariables), outer(current) {
    current = this;
}

BindingScope::~BindingScope() {
    current = outer;
}

const BindingScope* BindingScope::Current() {
    return current;
}

const Variable* BindingScope::Find(std::string_view name) const {
    if (std::string_view global = GlobalName(name); !global.empty())
        return globals != nullptr ? globals->GetVariable(global) : nullptr;
    return local != nullptr ? local->GetVariable(name) : nullptr;
}

void BBParameterBase::CheckBinding(engine::FieldVisitor& v) const {
    const BindingScope* scope = BindingScope::Current();
    // With no scope open there are no declarations to compare with, so the name goes unchecked
    // until Bind.
    if (scope == nullptr) return;
    const Variable* variable = scope->Find(name_);
    if (variable == nullptr)
        return engine::ReportFieldProblem(v, "bind",
                                          "the graph's blackboard has no variable \"" + name_ + "\"" +
                                              (GlobalName(name_).empty() ? "" : " among its globals"));
    if (!Accepts(*variable))
        engine::ReportFieldProblem(v, "bind",
                                   "\"" + name_ + "\" holds " + variable->typeName() +
                                       ", the parameter takes " + VariableTypes::NameOf(type()));
}

void BBParameterBase::Bind(Blackboard& local) {
    if (name_.empty()) return Unlink();
    std::string_view global = GlobalName(name_);
    Variable* variable =
        global.empty() ? local.GetVariable(name_) : GlobalBlackboard::Global().GetVariable(global);
    if (variable == nullptr) throw std::invalid_argument("there is no blackboard variable \"" + name_ + "\"");
    if (!Accepts(*variable))
        throw std::invalid_argument("\"" + name_ + "\" holds " + variable->typeName() +
                                    ", the parameter takes " + VariableTypes::NameOf(type()));
    Link(variable);
}

namespace {
class Binder final : public ParameterVisitor {
  public:
    Binder(Blackboard& blackboard, const std::string& owner) : blackboard_(blackboard), owner_(owner) {}
    void Parameter(std::string_view name, BBParameterBase& parameter) override {
        // Rethrown with the owner and field in front, since Bind knows only the variable's name.
        try {
            parameter.Bind(blackboard_);
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(owner_ + "." + std::string(name) + ": " + e.what());
        }
    }
    // Lists of parameters (a selector's priorities) bind element by element.
    void Array(std::string_view, std::size_t size, const std::function<void(std::size_t)>&,
               const engine::ElementVisit& element) override {
        // The resize callback is left unused, so binding does not change the length of a list.
        for (std::size_t i = 0; i < size; ++i)
            element(*this, i);
    }

  private:
    Blackboard& blackboard_;
    const std::string& owner_;
};
} // namespace

void BindParameters(Blackboard& blackboard, const std::function<void(engine::FieldVisitor&)>& visit,
                    const std::string& owner) {
    Binder binder(blackboard, owner);
    visit(binder);
}

} // namespace behaviour
