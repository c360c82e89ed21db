#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gloamwick {

// Which component classes implement which interface, so that the game can find every scene component
// that implements an interface (the engine searches by class only).
//
// The table is built once, on first use, from the engine's class table: every registered engine-object
// class, and the interfaces they name among their bases (GLOAMWICK_CLASS(Door, MonoBehaviour, IOpenable)).
// Interfaces of the standard library, the engine, the kits and the tests are left out by their names.
class TypeRegistry {
  public:
    // Every type the table knows: the registered classes in registration order, then the interfaces
    // they name, in order of first mention.
    static const std::vector<std::type_index>& AllTypes();
    static const std::unordered_map<std::type_index, std::vector<std::type_index>>& AssignableTypes();

    static std::vector<std::type_index> GetAllTypes();
    // Every component class that is or implements the type (abstract ones included), in table order.
    static std::vector<std::type_index> GetAssignableTypes(std::type_index type);
    template <class T> static std::vector<std::type_index> GetAssignableTypes() {
        return GetAssignableTypes(typeid(T));
    }

    // Every loaded component that implements T, once, class by class in the table's order (the first of
    // each class only when `single`). Nothing (and an error line) when no component class implements T.
    template <class T> static std::optional<std::vector<T*>> FindAllOfType(bool single);
    // The same among the components of one component's object.
    template <class T>
    static std::optional<std::vector<T*>> FindAllOfTypeOn(const engine::Component& component, bool single);

    // The interface's lower-cased full name, as the skip list sees it.
    static std::string FullName(std::type_index type);

  private:
    // The classes of T's entry, or nothing (logged) when T has none.
    static const std::vector<std::type_index>* EntryOf(std::type_index interface);
    static std::vector<engine::Component*> LoadedOfClass(std::type_index type, bool single);
    static std::vector<engine::Component*> OnObjectOfClass(const engine::Component& component,
                                                           std::type_index type, bool single);
    static void LogNotA(const engine::Component& found, std::type_index interface);

    template <class T, class Search> static std::optional<std::vector<T*>> Collect(Search&& search);
};

template <class T, class Search> std::optional<std::vector<T*>> TypeRegistry::Collect(Search&& search) {
    const std::vector<std::type_index>* types = EntryOf(typeid(T));
    if (types == nullptr) return std::nullopt;
    std::vector<T*> result;
    // A component of a derived class is also one of its base class: it is listed once, under the
    // first class of the table it belongs to.
    std::unordered_set<const engine::Component*> listed;
    for (std::type_index type : *types) {
        for (engine::Component* found : search(type)) {
            if (!listed.insert(found).second) continue;
            if (T* asT = dynamic_cast<T*>(found))
                result.push_back(asT);
            else
                LogNotA(*found, typeid(T));
        }
    }
    return result;
}

template <class T> std::optional<std::vector<T*>> TypeRegistry::FindAllOfType(bool single) {
    return Collect<T>([single](std::type_index type) { return LoadedOfClass(type, single); });
}

template <class T>
std::optional<std::vector<T*>> TypeRegistry::FindAllOfTypeOn(const engine::Component& component,
                                                             bool single) {
    return Collect<T>(
        [&component, single](std::type_index type) { return OnObjectOfClass(component, type, single); });
}

} // namespace gloamwick
