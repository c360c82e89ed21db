/*
 * Keeps one process-wide table with a ClassInfo for each C++ type asked for, found by type or by
 * name. An entry starts under a fallback name when its type is first requested, and SetNameOf
 * later puts it under its registered name. Bases are stored as type indexes and looked up only
 * when IsA or a method search walks them, so a base's entry may be made after that of a class
 * deriving from it.
 */
#include "engine/ClassRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <unordered_set>

namespace engine {

namespace {
struct Registry {
    // Owns the entries. Each is allocated separately, so the pointers in the maps, and references
    // already handed out, stay valid when the vector grows.
    std::vector<std::unique_ptr<ClassInfo>> entries; // registration order
    std::unordered_map<std::type_index, ClassInfo*> byType;
    std::unordered_map<std::string, ClassInfo*> byName;
    std::unordered_set<const ClassInfo*> registered; // named by a GLOAMWICK_CLASS, not by fallback
};

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence the std::free deleter; if it fails, the
    // mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

// Built on first call, because registrations run during static initialization, whose order across
// source files is not fixed.
Registry& R() {
    static Registry registry;
    return registry;
}
} // namespace

std::string ClassRegistry::ShortName(const std::type_info& type) {
    std::string name = Demangle(type.name());
    // The class's own name, without its namespaces (template arguments kept whole).
    int depth = 0;
    // For "a::Box<b::C>" start ends at 3, giving "Box<b::C>": the inner "::" is met at depth 1 and
    // skipped.
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<')
            ++depth;
        else if (name[i] == '>')
            --depth;
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
            start = i + 2;
    }
    return name.substr(start);
}

ClassInfo& ClassRegistry::Entry(std::type_index type, std::string_view fallbackName) {
    Registry& r = R();
    if (auto it = r.byType.find(type); it != r.byType.end()) return *it->second;
    auto info = std::make_unique<ClassInfo>();
    info->type = type;
    info->name = std::string(fallbackName);
    ClassInfo* raw = info.get();
    r.entries.push_back(std::move(info));
    r.byType[type] = raw;
    // emplace leaves a name that is already taken with its holder, so a second type with the same
    // short name is at first found by type only.
    r.byName.emplace(raw->name, raw);
    return *raw;
}

void ClassRegistry::SetNameOf(ClassInfo& info, std::string_view name) {
    Registry& r = R();
    // Content names classes by their short name, so two registered classes may not share one: the
    // second would silently take the scenes' components of the first.
    if (auto it = r.byName.find(std::string(name));
        it != r.byName.end() && it->second != &info && r.registered.contains(it->second)) {
        throw std::logic_error("two classes are registered as '" + std::string(name) +
                               "': " + Demangle(it->second->type.name()) + " and " +
                               Demangle(info.type.name()) + "; give one of them another name");
    }
    // Nothing has changed before this point, so a refused name leaves the table as it was.
    r.registered.insert(&info);
    // The old name is erased only if it leads to this entry; it may belong to another type with
    // the same short name.
    if (auto it = r.byName.find(info.name); it != r.byName.end() && it->second == &info) r.byName.erase(it);
    info.name = std::string(name);
    // Assignment, unlike emplace, takes the name over from an entry that held it merely as a
    // fallback.
    r.byName[info.name] = &info;
}

ClassInfo* ClassRegistry::FindByName(std::string_view name) {
    Registry& r = R();
    auto it = r.byName.find(std::string(name));
    return it != r.byName.end() ? it->second : nullptr;
}

ClassInfo* ClassRegistry::Find(std::type_index type) {
    Registry& r = R();
    auto it = r.byType.find(type);
    return it != r.byType.end() ? it->second : nullptr;
}

std::vector<const ClassInfo*> ClassRegistry::AllOf(std::type_index type) {
    std::vector<const ClassInfo*> result;
    for (auto& entry : R().entries)
        if (entry->IsA(type)) result.push_back(entry.get());
    return result;
}

bool ClassInfo::IsA(std::type_index other) const {
    if (type == other) return true;
    for (std::type_index base : bases) {
        if (base == other) return true;
        // A direct base has matched by type already, so only its own ancestors need it to have an
        // entry.
        if (const ClassInfo* info = ClassRegistry::Find(base); info != nullptr && info->IsA(other))
            return true;
    }
    return false;
}

// The class's own methods come first, then its bases depth-first in declared order, so a derived
// registration hides a base's method of the same name.
const std::function<void(Object&)>* ClassInfo::FindMethod(std::string_view method) const {
    if (auto it = methods.find(std::string(method)); it != methods.end()) return &it->second;
    for (std::type_index base : bases)
        if (const ClassInfo* info = ClassRegistry::Find(base))
            if (const auto* found = info->FindMethod(method)) return found;
    return nullptr;
}

const std::function<void(Object&, bool)>* ClassInfo::FindBoolMethod(std::string_view method) const {
    if (auto it = boolMethods.find(std::string(method)); it != boolMethods.end()) return &it->second;
    for (std::type_index base : bases)
        if (const ClassInfo* info = ClassRegistry::Find(base))
            if (const auto* found = info->FindBoolMethod(method)) return found;
    return nullptr;
}

} // namespace engine
