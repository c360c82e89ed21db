/*
 * Builds a table from each game interface to the component classes that implement it, and searches
 * loaded components with it. GetAllTypes gathers classes and interfaces from the engine's class
 * table, and TheTable filters them and lists the classes of each interface. A search then asks
 * EntryOf for those classes and calls LoadedOfClass or OnObjectOfClass once per class. The table
 * is a snapshot taken on first use, so classes have to be registered before that.
 */
#include "game/core/TypeRegistry.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

namespace gloamwick {
namespace {

// Interfaces whose full names hold one of these belong to the runtime, the engine, the kits
// (inputkit::, textkit::, ...) or the tests, never to the game's own searches.
constexpr std::array<std::string_view, 13> SkippedNames = {
    "std::",         "__gnu_cxx::", "__cxxabiv1::", "engine::", "testing::", "kit::",  "tween::",
    "pathfinding::", "behaviour::", "skeleton::",   "lights::", "camera::",  "text::",
};

// The list holds classes and interfaces alike, skipped ones included; the map has only interfaces
// that passed the skip list and have at least one class.
struct Table {
    std::vector<std::type_index> all;
    std::unordered_map<std::type_index, std::vector<std::type_index>> assignable;
};

std::string Demangled(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, so std::free has to release it. On failure
    // the raw type name serves instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// The engine's own component bases end every chain of registered bases.
bool IsEngineBase(std::type_index type) {
    return type == typeid(engine::Object) || type == typeid(engine::Component) ||
           type == typeid(engine::Behaviour) || type == typeid(engine::MonoBehaviour);
}

// A type without an entry in the class table counts as no component, which is how a base that is a
// pure interface is told apart.
bool IsComponentClass(std::type_index type) {
    if (IsEngineBase(type)) return true;
    const engine::ClassInfo* info = engine::ClassRegistry::Find(type);
    return info != nullptr && (info->IsA(typeid(engine::Component)) || info->IsA(typeid(engine::Behaviour)) ||
                               info->IsA(typeid(engine::MonoBehaviour)));
}

const Table& TheTable() {
    static const Table table = [] {
        Table t;
        t.all = TypeRegistry::GetAllTypes();
        for (std::type_index type : t.all) {
            if (IsComponentClass(type)) continue; // interfaces only
            const std::string name = TypeRegistry::FullName(type);
            // The match may lie anywhere in the name, and the name is already in lower case, so
            // entries in SkippedNames must be lower case too. "gloamwick::iopenable" holds none of
            // them and stays.
            if (std::any_of(SkippedNames.begin(), SkippedNames.end(), [&](std::string_view skipped) {
                    return name.find(skipped) != std::string::npos;
                }))
                continue;
            std::vector<std::type_index> classes;
            for (std::type_index candidate : TypeRegistry::GetAssignableTypes(type))
                if (std::find(classes.begin(), classes.end(), candidate) == classes.end())
                    classes.push_back(candidate);
            if (!classes.empty()) t.assignable.emplace(type, std::move(classes));
        }
        return t;
    }();
    return table;
}

} // namespace

// Classes found under MonoBehaviour come first, then those that only Behaviour or Component adds;
// one reported under several roots keeps its first place.
std::vector<std::type_index> TypeRegistry::GetAllTypes() {
    std::vector<std::type_index> types;
    auto addOnce = [&types](std::type_index type) {
        if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    };
    std::vector<const engine::ClassInfo*> classes;
    for (std::type_index root :
         {std::type_index(typeid(engine::MonoBehaviour)), std::type_index(typeid(engine::Behaviour)),
          std::type_index(typeid(engine::Component))})
        for (const engine::ClassInfo* info : engine::ClassRegistry::AllOf(root))
            if (!IsEngineBase(info->type) && std::find(classes.begin(), classes.end(), info) == classes.end())
                classes.push_back(info);
    for (const engine::ClassInfo* info : classes)
        addOnce(info->type);
    // A second pass, so that every class stands before the first interface.
    for (const engine::ClassInfo* info : classes)
        for (std::type_index base : info->bases)
            if (!IsComponentClass(base)) addOnce(base);
    return types;
}

std::vector<std::type_index> TypeRegistry::GetAssignableTypes(std::type_index type) {
    // The class table keeps registration order, the order the game's libraries registered in.
    std::vector<std::type_index> result;
    for (const engine::ClassInfo* info : engine::ClassRegistry::AllOf(type))
        if (IsComponentClass(info->type)) result.push_back(info->type);
    return result;
}

const std::vector<std::type_index>& TypeRegistry::AllTypes() {
    return TheTable().all;
}

const std::unordered_map<std::type_index, std::vector<std::type_index>>& TypeRegistry::AssignableTypes() {
    return TheTable().assignable;
}

std::string TypeRegistry::FullName(std::type_index type) {
    std::string name = Demangled(type);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// A null result makes Collect return no list at all, which callers can tell from an empty list:
// there the classes exist but no component was found.
const std::vector<std::type_index>* TypeRegistry::EntryOf(std::type_index interface) {
    const auto& table = AssignableTypes();
    auto found = table.find(interface);
    if (found == table.end() || found->second.empty()) {
        engine::Debug::LogError("TypeRegistry: no component class implements " + Demangled(interface));
        return nullptr;
    }
    return &found->second;
}

// IsA accepts derived classes too, so a component can turn up under several classes; Collect drops
// the repeats. `single` limits one call, and Collect makes one per class, so an interface with
// three classes can still yield three components.
std::vector<engine::Component*> TypeRegistry::LoadedOfClass(std::type_index type, bool single) {
    std::vector<engine::Component*> found;
    for (engine::Component* c : engine::Object::FindObjectsOfType<engine::Component>()) {
        if (!c->classInfo().IsA(type)) continue;
        found.push_back(c);
        if (single) break;
    }
    return found;
}

std::vector<engine::Component*> TypeRegistry::OnObjectOfClass(const engine::Component& component,
                                                              std::type_index type, bool single) {
    std::vector<engine::Component*> found;
    for (const auto& c : component.gameObject()->components()) {
        if (!c->classInfo().IsA(type)) continue;
        // Borrowed pointer: the object keeps ownership of its component.
        found.push_back(c.get());
        if (single) break;
    }
    return found;
}

// Reached from Collect when the class table ties a component to the interface but dynamic_cast
// finds no such base in the object.
void TypeRegistry::LogNotA(const engine::Component& found, std::type_index interface) {
    engine::Debug::LogError("TypeRegistry: found a " + found.classInfo().name + " that is no " +
                            Demangled(interface) + "; left out");
}

} // namespace gloamwick
