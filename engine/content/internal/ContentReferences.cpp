/*
 * Resolves the references in content files and stores the results in typed slots. Ids are looked
 * up in the table of the current file, while paths go through the asset cache and may load further
 * files. Both kinds of object reference end in Assign, which matches the object to the slot's
 * type. Mistakes found here are reported through the reader, and a null node empties a slot
 * without a report.
 */
#include "engine/content/internal/ContentReferences.h"

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/content/internal/AssetCache.h"

namespace engine::content {

namespace {
const char* kShape = "expected {\"ref\": id}, {\"asset\": \"path\"} or null";

// The single member of a reference object, or nullptr when the node is not one.
const Json* Only(const Json& node, const char* member) {
    // The size test refuses objects with extra members, so {"ref": 1, "asset": "x"} counts as
    // neither form.
    if (!node.is_object() || node.size() != 1) return nullptr;
    auto it = node.find(member);
    return it != node.end() ? &*it : nullptr;
}
} // namespace

Object* ContentReferences::Lookup(JsonFieldReader& reader, const Json& id) {
    if (!IsId(id)) {
        reader.ProblemAt("ref", "an id is a string or a whole number, not " + KindOf(id));
        return nullptr;
    }
    // The key is the id's JSON text, which keeps the string "3" and the number 3 apart. A null
    // table is treated like one without ids.
    if (ids_ != nullptr)
        if (auto it = ids_->find(id.dump()); it != ids_->end()) return it->second;
    reader.ProblemAt("ref", "no object or component of this file has the id " + id.dump());
    return nullptr;
}

// `object` must not be null, as its type is read for the last message; ReadObject checks this
// before both calls. `what` names the object in the messages.
void ContentReferences::Assign(JsonFieldReader& reader, Object* object, const ObjectReferenceSlot& slot,
                               const std::string& what) {
    // The slot decides by its return value whether the object fits. This comes before the search
    // through components, so a slot that accepts the GameObject itself gets it.
    if (slot.set(object)) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Components are tried in their stored order and the first accepted one wins, so later
        // ones of the same type cannot be reached through this reference.
        for (const auto& component : go->components())
            if (slot.set(component.get())) return;
        // The slot is emptied before the mismatch is reported.
        slot.set(nullptr);
        return reader.Problem(what + " has no " + TypeName(slot.type));
    }
    slot.set(nullptr);
    reader.Problem(what + " is a " + TypeName(typeid(*object)) + ", not a " + TypeName(slot.type));
}

void ContentReferences::ReadObject(JsonFieldReader& reader, const Json& node,
                                   const ObjectReferenceSlot& slot) {
    if (node.is_null()) {
        slot.set(nullptr);
        return;
    }
    if (const Json* id = Only(node, "ref")) {
        // Lookup has already reported an unknown id, so nothing is added here and the slot stays
        // untouched.
        if (Object* object = Lookup(reader, *id)) Assign(reader, object, slot, "the object " + id->dump());
        return;
    }
    if (const Json* path = Only(node, "asset")) {
        if (!path->is_string())
            return reader.ProblemAt("asset", "expected a content path, found " + KindOf(*path));
        std::string why;
        // An object slot takes a path as a prefab, whatever its type; Assign then picks the root
        // or one of its components.
        GameObject* prefab = FindPrefab(path->get<std::string>(), why);
        if (prefab == nullptr)
            return reader.ProblemAt("asset", "missing prefab '" + path->get<std::string>() + "': " + why);
        Assign(reader, prefab, slot, "the prefab '" + path->get<std::string>() + "'");
        return;
    }
    reader.Problem(std::string(kShape) + ", found " + node.dump());
}

void ContentReferences::ReadAsset(JsonFieldReader& reader, const Json& node, const AssetReferenceSlot& slot) {
    if (node.is_null()) {
        slot.set(nullptr);
        return;
    }
    const Json* path = Only(node, "asset");
    if (path == nullptr)
        return reader.Problem("expected {\"asset\": \"path\"} or null, found " + node.dump());
    if (!path->is_string())
        return reader.ProblemAt("asset", "expected a content path, found " + KindOf(*path));
    std::string why;
    // The slot's type is part of the request, so the same path can give different assets for
    // different slots.
    std::shared_ptr<Asset> asset = FindAsset(path->get<std::string>(), slot.type, why);
    if (asset == nullptr)
        return reader.ProblemAt("asset", "missing asset '" + path->get<std::string>() + "': " + why);
    if (!slot.set(asset))
        reader.ProblemAt("asset", "'" + path->get<std::string>() + "' is not a " + TypeName(slot.type));
}

// Returns the object as found, without a slot or type check, so choosing a component is left to
// the caller. nullptr stands for a null node as well as for a reported problem. Asset paths are
// refused here.
Object* ContentReferences::ReadEventTarget(JsonFieldReader& reader, const Json& node) {
    if (node.is_null()) return nullptr;
    if (const Json* id = Only(node, "ref")) return Lookup(reader, *id);
    reader.Problem("a listener's target is {\"ref\": id} of an object or component of this file, not " +
                   node.dump());
    return nullptr;
}

} // namespace engine::content
