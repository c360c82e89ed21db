#pragma once
// Reads fields from a JSON document through the field visitor. Strict reading (content files)
// stops at the first problem with a ContentException naming the file and the JSON path; lenient
// reading (JsonUtility) takes the members present and quietly passes over unknown members and
// values of the wrong kind. In both, a member that is missing leaves its field as it was.
#include "engine/Serialization.h"
#include "engine/content/internal/Json.h"

#include <string>
#include <vector>

namespace engine::content {

class JsonFieldReader;

// How references come into the reader. Each call either sets the slot or reports the problem
// through reader.Problem (which throws when reading strictly).
class ReferenceReading {
  public:
    virtual ~ReferenceReading() = default;
    virtual void ReadObject(JsonFieldReader& reader, const Json& node, const ObjectReferenceSlot& slot) = 0;
    virtual void ReadAsset(JsonFieldReader& reader, const Json& node, const AssetReferenceSlot& slot) = 0;
    // The object a persistent listener calls; nullptr for none or after a lenient problem.
    virtual Object* ReadEventTarget(JsonFieldReader& reader, const Json& node) = 0;
};

class JsonFieldReader final : public FieldVisitor {
  public:
    // `basePath` is where the record sits in the file ("objects[0].components[1].fields").
    JsonFieldReader(ReferenceReading& references, bool strict, std::string file, std::string basePath);

    // Reads the record `fields` visits from `node` (which must be an object); `owner` names the
    // class in "has no field" errors.
    void ReadRecord(const Json& node, const std::function<void(FieldVisitor&)>& fields,
                    std::string_view owner);

    bool strict() const { return strict_; }
    const std::string& file() const { return file_; }
    std::string Path() const;
    // Strict: throws ContentException at the current path. Lenient: returns, and the caller
    // leaves the field as it was.
    void Problem(const std::string& reason) const;
    // The same, one member further in (".x", "[2]", ".target").
    void ProblemAt(std::string_view member, const std::string& reason);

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

    // Conversions shared with the reference readers; false (after Problem) when `node` is not one.
    bool ReadFloat(const Json& node, float& out) const;
    bool ReadInt(const Json& node, std::int64_t minimum, std::int64_t maximum, std::int64_t& out) const;

  private:
    struct Frame {
        const Json* node = nullptr;
        bool element = false; // an array element: the visit without a name reads the node itself
        std::vector<std::string> seen;
    };
    // The member `name` of the current record (marked as read), or the element itself; nullptr
    // when the member is missing.
    const Json* Find(std::string_view name);
    void Push(std::string segment) { path_.push_back(std::move(segment)); }
    void Pop() { path_.pop_back(); }
    static std::string Segment(std::string_view name) { return "." + std::string(name); }
    void ReadFloats(const Json& node, std::initializer_list<std::pair<const char*, float*>> members);
    void CheckUnknown(const Frame& frame, std::string_view owner);

    ReferenceReading& references_;
    bool strict_;
    std::string file_;
    std::string basePath_;
    std::vector<std::string> path_;
    std::vector<Frame> frames_;
    std::size_t visits_ = 0;
};

} // namespace engine::content
