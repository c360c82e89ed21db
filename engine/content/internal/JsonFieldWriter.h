#pragma once
// Writes fields as compact JSON text, members in field order. Floats use the shortest text that
// reads back to the same float, with ".0" on whole numbers (1.0, 0.5, 1e+20); NaN and the
// infinities, which JSON cannot hold, are written as the strings "NaN", "Infinity", "-Infinity".
#include "engine/Serialization.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::content {

// How references leave the writer: as JSON text, chosen by the caller (JsonUtility writes instance
// ids, Instantiate indices into its own tables).
class ReferenceWriting {
  public:
    virtual ~ReferenceWriting() = default;
    virtual std::string ObjectText(Object* object) = 0;
    virtual std::string AssetText(const std::shared_ptr<Asset>& asset) = 0;
};

std::string FloatText(float value);
// A JSON string literal; bytes that are not UTF-8 become U+FFFD.
std::string StringText(std::string_view text);

class JsonFieldWriter final : public FieldVisitor {
  public:
    explicit JsonFieldWriter(ReferenceWriting& references) : references_(references) {}

    // One record as "{...}": the fields `fields` visits.
    static std::string WriteRecord(ReferenceWriting& references,
                                   const std::function<void(FieldVisitor&)>& fields);

    void Value(std::string_view name, bool& value) override;
    void Value(std::string_view name, std::int32_t& value) override;
    void Value(std::string_view name, float& value) override;
    void Value(std::string_view name, std::string& value) override;
    void Value(std::string_view name, Vector2& value) override;
    void Value(std::string_view name, Vector3& value) override;
    void Value(std::string_view name, Quaternion& value) override;
    void Value(std::string_view name, Color& value) override;
    void Value(std::string_view name, Color32& value) override;
    void Value(std::string_view name, Rect& value) override;
    void Value(std::string_view name, Bounds& value) override;
    void Array(std::string_view name, std::size_t size, const std::function<void(std::size_t)>& resize,
               const ElementVisit& element) override;
    void Record(std::string_view name, const std::function<void(FieldVisitor&)>& fields) override;
    void Reference(std::string_view name, const ObjectReferenceSlot& slot) override;
    void AssetReference(std::string_view name, const AssetReferenceSlot& slot) override;
    void Event(std::string_view name, UnityEvent& event) override;

  private:
    void Key(std::string_view name);
    void Open(char bracket);
    void Close(char bracket);
    void Floats(std::string_view name, std::initializer_list<std::pair<const char*, float>> members);

    ReferenceWriting& references_;
    std::string out_;
    struct Level {
        bool first = true;   // nothing written in this container yet
        bool object = false; // an object (members have names), not an array
    };
    std::vector<Level> levels_;
};

} // namespace engine::content
