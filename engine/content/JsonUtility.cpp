/*
 * Does the untemplated half of reading and writing records as JSON. Write runs the caller's field
 * visit through a JsonFieldWriter; Read parses the whole text first and runs the visit through a
 * JsonFieldReader only once the document is known to be an object. Each call makes its own
 * InstanceIds, which turns references into text and back.
 */
#include "engine/content/JsonUtility.h"

#include "engine/Asset.h"
#include "engine/content/ArgumentException.h"
#include "engine/content/ContentException.h"
#include "engine/content/Resources.h"
#include "engine/content/internal/JsonFieldReader.h"
#include "engine/content/internal/JsonFieldWriter.h"

namespace engine {

namespace {

using content::Json;

// Searches the whole slot table, passing over empty slots; an id that no object there has gives
// null.
Object* FindByInstanceId(std::int64_t id) {
    for (const detail::ObjectSlot& slot : detail::objectSlots)
        if (slot.object != nullptr && slot.object->GetInstanceID() == id) return slot.object;
    return nullptr;
}

// Objects travel as their instance ids, assets as their content paths.
class InstanceIds final : public content::ReferenceWriting, public content::ReferenceReading {
  public:
    std::string ObjectText(Object* object) override {
        return "{\"instanceID\":" + std::to_string(object != nullptr ? object->GetInstanceID() : 0) + "}";
    }
    std::string AssetText(const std::shared_ptr<Asset>& asset) override {
        if (asset == nullptr || asset->assetPath().empty()) return "null";
        return "{\"asset\":" + content::StringText(asset->assetPath()) + "}";
    }

    // Three outcomes: null clears the field, a node of the wrong shape leaves it as it was, and a
    // well-formed id that finds nothing sets it to null.
    void ReadObject(content::JsonFieldReader&, const Json& node, const ObjectReferenceSlot& slot) override {
        if (node.is_null()) {
            slot.set(nullptr);
            return;
        }
        Object* object = nullptr;
        if (!Target(node, object)) return;
        // An object of the wrong type leaves the field empty, as a missing one does.
        if (!slot.set(object)) slot.set(nullptr);
    }
    void ReadAsset(content::JsonFieldReader&, const Json& node, const AssetReferenceSlot& slot) override {
        if (node.is_null()) {
            slot.set(nullptr);
            return;
        }
        if (!node.is_object() || !node.contains("asset") || !node["asset"].is_string()) return;
        std::shared_ptr<Asset> asset = Resources::Load(node["asset"].get<std::string>(), slot.type);
        if (!slot.set(asset)) slot.set(nullptr);
    }
    Object* ReadEventTarget(content::JsonFieldReader&, const Json& node) override {
        Object* object = nullptr;
        // The result can be ignored: object stays null when the node has the wrong shape.
        Target(node, object);
        return object;
    }

  private:
    // Tells whether the node has the right shape, not whether an object was found:
    // {"instanceID":0} returns true with a null object, {"instanceID":"7"} returns false.
    static bool Target(const Json& node, Object*& object) {
        if (!node.is_object()) return false;
        auto it = node.find("instanceID");
        if (it == node.end() || !it->is_number_integer()) return false;
        const std::int64_t id = it->get<std::int64_t>();
        object = id != 0 ? FindByInstanceId(id) : nullptr;
        return true;
    }
};

} // namespace

std::string JsonUtility::Write(const std::function<void(FieldVisitor&)>& fields) {
    InstanceIds references;
    return content::JsonFieldWriter::WriteRecord(references, fields);
}

void JsonUtility::Read(std::string_view json, const std::function<void(FieldVisitor&)>& fields) {
    Json document;
    try {
        document = content::ParseJson(json, "JSON", false);
    } catch (const ContentException& e) {
        // The text is not a content file, so only the reason is carried over, without file or
        // path.
        throw ArgumentException("JSON parse error: " + e.reason());
    }
    if (!document.is_object()) throw ArgumentException("JSON must represent an object type.");
    InstanceIds references;
    content::JsonFieldReader reader(references, false, "JSON", "");
    reader.ReadRecord(document, fields, "");
}

} // namespace engine
