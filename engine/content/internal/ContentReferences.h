#pragma once
// References as content files write them: {"ref": id} to an object or component of the same
// file, {"asset": "path"} to an asset (or, in a GameObject or component field, to a prefab), or
// null. Everything is checked: an id nobody has, an object of the wrong type, a missing asset.
#include "engine/content/internal/JsonFieldReader.h"

#include <map>
#include <string>

namespace engine::content {

class ContentReferences final : public ReferenceReading {
  public:
    // The ids of the file, by their JSON text ("\"door\"", "3"); empty for files without objects.
    explicit ContentReferences(const std::map<std::string, Object*>* ids) : ids_(ids) {}

    void ReadObject(JsonFieldReader& reader, const Json& node, const ObjectReferenceSlot& slot) override;
    void ReadAsset(JsonFieldReader& reader, const Json& node, const AssetReferenceSlot& slot) override;
    Object* ReadEventTarget(JsonFieldReader& reader, const Json& node) override;

    // An id as the key of the table: a string or a whole number, or nullopt.
    static bool IsId(const Json& node) { return node.is_string() || node.is_number_integer(); }

  private:
    Object* Lookup(JsonFieldReader& reader, const Json& id);
    // Sets the slot to `object`, or to the first component of that object the slot takes.
    void Assign(JsonFieldReader& reader, Object* object, const ObjectReferenceSlot& slot,
                const std::string& what);

    const std::map<std::string, Object*>* ids_;
};

} // namespace engine::content
