/*
 * Stores named values of differing C++ types and carries them between content, graphs and the
 * scene. A registry maps content type names to factories and is filled during static
 * initialisation. Reading a variable list looks up each type name there, makes the variable, then
 * lets it visit its own value. One process-wide blackboard gathers what each GlobalBlackboard
 * component brings when it wakes; the engine's Reset phase empties it, so pointers to its
 * variables must not be kept past that.
 */
#include "kits/behaviour/Blackboard.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/FieldProblem.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace behaviour {

// ---- variables ------------------------------------------------------------------------------

int Variable::AddChangedListener(std::function<void(Variable&)> listener) {
    // Ids start at 1, so 0 tells the caller that nothing was added, and RemoveChangedListener(0)
    // matches no entry.
    if (!listener) return 0;
    listeners_.emplace_back(++lastListener_, std::move(listener));
    return lastListener_;
}

void Variable::RemoveChangedListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Variable::CallListeners() {
    // By index: a listener may add or remove listeners (one added now is called too).
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        const int id = listeners_[i].first;
        // A copy, because the call may grow or shrink the list, which would move or destroy the
        // function while it runs.
        auto call = listeners_[i].second;
        call(*this);
        // After a removal the next entry has slid into slot i, so the index steps back to meet it.
        // At i = 0 the unsigned index wraps to its maximum and ++i brings it to 0 again. If the
        // last entry removed itself, i equals the size and the loop ends.
        if (i < listeners_.size() && listeners_[i].first != id) --i; // it removed itself
    }
}

namespace detail {
// One path serves reading and writing: the curve is copied into plain records, the visitor takes
// or overwrites them, and the curve is rebuilt from the result. Only the time and value of a key
// pass through.
void VisitCurve(engine::FieldVisitor& v, std::string_view name, engine::AnimationCurve& curve) {
    v.Record(name, [&curve](engine::FieldVisitor& r) {
        std::vector<KeyRecord> keys;
        for (const engine::Keyframe& k : curve.keys())
            keys.push_back({k.time, k.value});
        bool stepped = curve.stepped();
        r.Field("keys", keys);
        r.Field("stepped", stepped);
        std::vector<engine::Keyframe> read;
        for (const KeyRecord& k : keys)
            read.push_back({k.time, k.value});
        curve = engine::AnimationCurve(std::move(read), stepped);
    });
}
} // namespace detail

// ---- variable types -------------------------------------------------------------------------

namespace {
std::vector<VariableTypes::Type>& Types() {
    // Made on first use, since Register calls in other source files' static initialisers may run
    // before this file's own.
    static std::vector<VariableTypes::Type> types;
    return types;
}

[[maybe_unused]] const bool builtIn = [] {
    using engine::Ref;
    VariableTypes::Register<bool>("bool");
    VariableTypes::Register<int>("int");
    VariableTypes::Register<float>("float");
    VariableTypes::Register<std::string>("string");
    VariableTypes::Register<engine::Vector2>("Vector2");
    VariableTypes::Register<engine::Vector3>("Vector3");
    VariableTypes::Register<engine::Color>("Color");
    VariableTypes::Register<Ref<engine::Object>>("Object");
    VariableTypes::Register<Ref<engine::GameObject>>("GameObject");
    VariableTypes::Register<Ref<engine::Transform>>("Transform");
    VariableTypes::Register<std::vector<Ref<engine::GameObject>>>("List<GameObject>");
    VariableTypes::Register<std::vector<Ref<engine::Transform>>>("List<Transform>");
    VariableTypes::Register<std::shared_ptr<engine::AudioClip>>("AudioClip");
    VariableTypes::Register<std::vector<std::shared_ptr<engine::AudioClip>>>("AudioClip[]");
    VariableTypes::Register<engine::AnimationCurve>("AnimationCurve");
    return true;
}();
} // namespace

// The latest registration of a name wins. The constant true lets a registration initialise a
// static bool and be chained with &&. Adding can move the entries, so a pointer from Find holds
// only until the next Add.
bool VariableTypes::Add(const std::string& name, std::type_index type,
                        std::function<std::unique_ptr<Variable>(std::string)> make) {
    auto& types = Types();
    std::erase_if(types, [&](const Type& t) { return t.name == name; });
    types.push_back({name, type, std::move(make)});
    return true;
}

const VariableTypes::Type* VariableTypes::Find(std::string_view name) {
    for (const Type& t : Types())
        if (t.name == name) return &t;
    return nullptr;
}

// If a type is registered under two names, the earlier entry in the list is found.
const VariableTypes::Type* VariableTypes::Find(std::type_index type) {
    for (const Type& t : Types())
        if (t.type == type) return &t;
    return nullptr;
}

// An unregistered type falls back to its demangled C++ name. Such a name has no factory, so
// VisitVariables cannot make a variable from it.
std::string VariableTypes::NameOf(std::type_index type) {
    if (const Type* t = Find(type)) return t->name;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// ---- blackboard -----------------------------------------------------------------------------

Blackboard& Blackboard::operator=(const Blackboard& other) {
    // Without this check, clearing would destroy the source before it is cloned.
    if (this == &other) return *this;
    variables_.clear();
    for (const auto& v : other.variables_)
        variables_.push_back(v->Clone());
    return *this;
}

// The pointer stays good while other variables are added, since the list holds each one through
// its own unique_ptr.
Variable* Blackboard::GetVariable(std::string_view name) const {
    for (const auto& v : variables_)
        if (v->name() == name) return v.get();
    return nullptr;
}

// The argument must not be null. Use the returned reference: it may be the older variable rather
// than the one passed in. Replacing one of another type destroys it together with its listeners.
Variable& Blackboard::AddVariable(std::unique_ptr<Variable> variable) {
    for (auto& v : variables_)
        if (v->name() == variable->name()) {
            // Same type: the variable stays (parameters may be bound to it) and takes the value.
            if (!v->Assign(*variable)) v = std::move(variable);
            return *v;
        }
    variables_.push_back(std::move(variable));
    return *variables_.back();
}

void Blackboard::ThrowMissing(std::string_view name) {
    throw std::out_of_range("the blackboard has no variable \"" + std::string(name) + "\"");
}

void Blackboard::VisitFields(engine::FieldVisitor& v) {
    VisitVariables(v, "variables");
}

void Blackboard::VisitVariables(engine::FieldVisitor& v, std::string_view member) {
    v.Array(
        member, variables_.size(),
        [this](std::size_t n) {
            // Clearing first leaves every slot null; resize alone would keep old variables in the
            // first n.
            variables_.clear();
            variables_.resize(n);
        },
        [this](engine::FieldVisitor& element, std::size_t i) {
            element.Record({}, [this, i](engine::FieldVisitor& r) {
                std::unique_ptr<Variable>& slot = variables_[i];
                std::string name = slot ? slot->name() : std::string();
                std::string type = slot ? slot->typeName() : std::string();
                r.Field("name", name);
                r.Field("type", type);
                // A slot whose name and type come back unchanged keeps its variable; an empty or
                // differing one needs a new variable.
                if (!slot || slot->name() != name || slot->typeName() != type) {
                    if (name.empty()) return engine::ReportFieldProblem(r, "name", "a variable needs a name");
                    // Only earlier entries are compared, so of two named "hp" the first stays and
                    // the second is reported. Earlier slots may be null where an entry was
                    // rejected.
                    for (std::size_t j = 0; j < i; ++j)
                        if (variables_[j] && variables_[j]->name() == name)
                            return engine::ReportFieldProblem(r, "name",
                                                              "a second variable \"" + name + "\"");
                    const VariableTypes::Type* made = VariableTypes::Find(type);
                    if (made == nullptr)
                        return engine::ReportFieldProblem(
                            r, "type", "\"" + type + "\" is not a blackboard variable type");
                    slot = made->make(name);
                }
                // Visited last, because the variable's type decides how the value is read.
                slot->VisitValue(r);
            });
        });
    // A lenient reader may have passed over broken entries.
    std::erase_if(variables_, [](const auto& slot) { return slot == nullptr; });
}

// ---- the global blackboard ------------------------------------------------------------------

namespace {
[[maybe_unused]] const bool globalReset = [] {
    engine::Engine::AddHook(engine::FramePhase::Reset, [] { GlobalBlackboard::Global().Clear(); });
    return true;
}();
} // namespace

Blackboard& GlobalBlackboard::Global() {
    static Blackboard global;
    return global;
}

void GlobalBlackboard::Awake() {
    // Existing variables keep their identity (graphs may be bound to them) and take the value.
    for (const auto& v : Variables.variables()) {
        // Looked up here rather than left to AddVariable, which would replace a variable of
        // another type; this way the existing one survives and the clash is logged.
        Variable* existing = Global().GetVariable(v->name());
        if (existing == nullptr)
            Global().AddVariable(v->Clone());
        else if (!existing->Assign(*v))
            engine::Debug::LogError("GlobalBlackboard: \"" + v->name() + "\" holds " + v->typeName() +
                                    " here but " + existing->typeName() + " where graphs already use it");
    }
}

GLOAMWICK_CLASS(GlobalBlackboard, engine::MonoBehaviour) {}

} // namespace behaviour
