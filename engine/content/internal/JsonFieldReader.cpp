/*
 * Fills fields from a parsed JSON document: each visit names a member, Find looks it up in the
 * innermost frame, and the overload converts the node or reports a problem. Two stacks follow the
 * descent: frames_ holds the object or array element being read, and path_ holds the segments that
 * Path joins for error messages. ReadRecord pushes the first frame, so named visits made before it
 * find nothing. After the visits, a strict read compares the names Find recorded with the names in
 * the text. Fields are mostly written in place as values convert, while events and bounds are
 * gathered first and stored at the end.
 */
#include "engine/content/internal/JsonFieldReader.h"

#include "engine/ClassRegistry.h"
#include "engine/Component.h"
#include "engine/content/ContentException.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace engine::content {

namespace {

// Names the member being read in the path while it is read.
class MemberScope {
  public:
    // An empty name is the visit to an array element. Array has already pushed its "[i]" segment,
    // so nothing is added here and nothing may be popped later.
    MemberScope(std::vector<std::string>& path, std::string_view name) : path_(path), pushed_(!name.empty()) {
        if (pushed_) path_.push_back("." + std::string(name));
    }
    ~MemberScope() {
        if (pushed_) path_.pop_back();
    }
    // A copy would pop the same segment a second time and shorten the path of the enclosing
    // member.
    MemberScope(const MemberScope&) = delete;
    MemberScope& operator=(const MemberScope&) = delete;

  private:
    std::vector<std::string>& path_;
    bool pushed_;
};

// A component supplies its own class info; any other object is looked up by its dynamic type.
// Event treats a null result as a class without callable methods.
const ClassInfo* InfoOf(Object& target) {
    if (auto* component = dynamic_cast<Component*>(&target)) return &component->classInfo();
    return ClassRegistry::Find(typeid(target));
}

// The match is exact, including case. An unknown name leaves `state` alone, so a lenient read
// keeps the default the caller set.
bool ParseState(const std::string& text, UnityEventCallState& state) {
    if (text == "Off")
        state = UnityEventCallState::Off;
    else if (text == "EditorAndRuntime")
        state = UnityEventCallState::EditorAndRuntime;
    else if (text == "RuntimeOnly")
        state = UnityEventCallState::RuntimeOnly;
    else
        return false;
    return true;
}

} // namespace

// Only a reference to `references` is kept, so that object must outlive the reader.
JsonFieldReader::JsonFieldReader(ReferenceReading& references, bool strict, std::string file,
                                 std::string basePath)
    : references_(references), strict_(strict), file_(std::move(file)), basePath_(std::move(basePath)) {}

// Joins basePath_ and the open segments. The leading dot is dropped only while the result is still
// empty: segments ".position" and ".x" give "position.x" on an empty base, but
// "objects[0].position.x" on the base "objects[0]".
std::string JsonFieldReader::Path() const {
    std::string path = basePath_;
    for (const std::string& segment : path_) {
        if (path.empty() && !segment.empty() && segment.front() == '.')
            path += segment.substr(1);
        else
            path += segment;
    }
    return path;
}

// Returns normally in a lenient read, so a caller must itself leave, skip the item or keep the old
// value after calling it.
void JsonFieldReader::Problem(const std::string& reason) const {
    if (strict_) throw ContentException(file_, Path(), reason);
}

// A plain name gets a dot in front, while an index such as "[2]" is added as it stands.
void JsonFieldReader::ProblemAt(std::string_view member, const std::string& reason) {
    path_.push_back(member.empty() || member.front() == '[' ? std::string(member)
                                                            : "." + std::string(member));
    // The exception takes its path from path_ while the extra segment is still there. The segment
    // is then removed on both ways out, so the stack stays level for whoever catches the error.
    try {
        Problem(reason);
    } catch (...) {
        path_.pop_back();
        throw;
    }
    path_.pop_back();
}

// Makes `node` the current record, lets `fields` visit it, then looks for members nobody asked
// for. A node of the wrong kind returns before any visit, so a lenient read changes nothing.
void JsonFieldReader::ReadRecord(const Json& node, const std::function<void(FieldVisitor&)>& fields,
                                 std::string_view owner) {
    if (!node.is_object()) return Problem("expected an object, found " + KindOf(node));
    // The frame holds a pointer to `node`, not a copy, so the document must stay alive and
    // unmodified during the visits.
    frames_.push_back({&node, false, {}});
    fields(*this);
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    CheckUnknown(frame, owner);
}

// Walks the members in text order, so the first unknown one is the one reported. path_ still names
// the enclosing record at this point, which puts the error at that record's member.
void JsonFieldReader::CheckUnknown(const Frame& frame, std::string_view owner) {
    if (!strict_) return;
    for (const auto& [key, value] : frame.node->items()) {
        if (std::find(frame.seen.begin(), frame.seen.end(), key) != frame.seen.end()) continue;
        ProblemAt(key, owner.empty() ? "unknown field '" + key + "'"
                                     : std::string(owner) + " has no field '" + key + "'");
    }
}

// Every named or unnamed visit comes through here. A null result means the field is to be left as
// it was.
const Json* JsonFieldReader::Find(std::string_view name) {
    if (frames_.empty()) return nullptr;
    Frame& frame = frames_.back();
    // Inside an array the unnamed visit takes the element itself. Counting it is how Array learns
    // that the field had room for this element. If the element is a record, ReadRecord then pushes
    // an ordinary frame for its named members.
    if (frame.element && name.empty()) {
        ++visits_;
        return frame.node;
    }
    if (!frame.node->is_object()) return nullptr;
    auto it = frame.node->find(std::string(name));
    if (it == frame.node->end()) return nullptr;
    // The name is recorded before its value is converted, and only when the member exists;
    // CheckUnknown relies on this list.
    frame.seen.emplace_back(name);
    return &*it;
}

// Writes `out` only when it returns true, so callers may pass a live field directly.
bool JsonFieldReader::ReadFloat(const Json& node, float& out) const {
    if (node.is_number()) {
        // Numbers up to halfway past the largest float still round to it ("3.4028235e+38").
        constexpr double kOverflow = 3.4028235677973366e38;
        const double d = node.get<double>();
        // The halfway value itself is refused, since rounding to nearest would carry it to
        // infinity.
        if (std::fabs(d) >= kOverflow) {
            Problem("the number " + node.dump() + " is beyond the range of a float");
            return false;
        }
        // Values between the largest float and the limit become the largest float with the sign
        // kept: 3.4028235e+38 lies slightly above FLT_MAX and reads as FLT_MAX.
        out = std::fabs(d) > static_cast<double>(FLT_MAX) ? std::copysign(FLT_MAX, static_cast<float>(d))
                                                          : static_cast<float>(d);
        return true;
    }
    // JSON has no number syntax for these three values, so they travel as strings, spelled as
    // FloatText writes them. Any other string, even "1.5", falls through to the problem below.
    if (node.is_string()) {
        const std::string& text = node.get_ref<const std::string&>();
        constexpr float kInfinity = std::numeric_limits<float>::infinity();
        const bool named = text == "NaN" || text == "Infinity" || text == "-Infinity";
        if (named) {
            out = text == "NaN"        ? std::numeric_limits<float>::quiet_NaN()
                  : text == "Infinity" ? kInfinity
                                       : -kInfinity;
            return true;
        }
    }
    Problem("expected a number, found " + KindOf(node));
    return false;
}

// Both limits are inclusive, and `out` is written only on success.
bool JsonFieldReader::ReadInt(const Json& node, std::int64_t minimum, std::int64_t maximum,
                              std::int64_t& out) const {
    const std::string range = " (" + std::to_string(minimum) + " to " + std::to_string(maximum) + ")";
    // This test must come first, because the library's is_number_integer is also true for unsigned
    // values. Read as signed, 18446744073709551615 would turn into -1 and pass a range that
    // includes it. The minimum is not tested here, which is right while it is zero or less, as in
    // both calls in this file; the cast of `maximum` likewise needs it not to be negative.
    if (node.is_number_unsigned()) {
        const auto u = node.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(maximum)) {
            Problem("the number " + node.dump() + " is out of range" + range);
            return false;
        }
        out = static_cast<std::int64_t>(u);
        return true;
    }
    // Negative numbers arrive here; for a color channel, -1 fails against the minimum of 0.
    if (node.is_number_integer()) {
        const auto v = node.get<std::int64_t>();
        if (v < minimum || v > maximum) {
            Problem("the number " + node.dump() + " is out of range" + range);
            return false;
        }
        out = v;
        return true;
    }
    // JsonUtility also takes a whole number written with a fraction ("3.0").
    if (node.is_number_float() && !strict_) {
        const double d = node.get<double>();
        // The range is tested before the cast, since converting a double that does not fit the
        // integer is undefined. So 3.0 gives 3, while 3.5 goes on to the problem below.
        if (std::floor(d) == d && d >= static_cast<double>(minimum) && d <= static_cast<double>(maximum)) {
            out = static_cast<std::int64_t>(d);
            return true;
        }
    }
    Problem("expected a whole number, found " + KindOf(node));
    return false;
}

// The scalar overloads share this order: a missing member returns before the path changes, a wrong
// kind reports under the member's name, and the field is assigned last. The numbers 0 and 1 are
// not accepted as booleans.
void JsonFieldReader::Value(std::string_view name, bool& value) {
    const Json* node = Find(name);
    if (node == nullptr) return;
    MemberScope scope(path_, name);
    if (!node->is_boolean()) return Problem("expected true or false, found " + KindOf(*node));
    value = node->get<bool>();
}

// Reads through 64 bits so that the range is checked before narrowing: 2147483648 is refused
// instead of wrapping to a negative value.
void JsonFieldReader::Value(std::string_view name, std::int32_t& value) {
    const Json* node = Find(name);
    if (node == nullptr) return;
    MemberScope scope(path_, name);
    std::int64_t v = 0;
    if (ReadInt(*node, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), v))
        value = static_cast<std::int32_t>(v);
}

void JsonFieldReader::Value(std::string_view name, float& value) {
    const Json* node = Find(name);
    if (node == nullptr) return;
    MemberScope scope(path_, name);
    // The result can be ignored because a failed read does not touch `value`.
    ReadFloat(*node, value);
}

void JsonFieldReader::Value(std::string_view name, std::string& value) {
    const Json* node = Find(name);
    if (node == nullptr) return;
    MemberScope scope(path_, name);
    if (!node->is_string()) return Problem("expected a string, found " + KindOf(*node));
    value = node->get<std::string>();
}

// Goes through the members in the text rather than the targets, so components left out keep their
// values: {"y": 2} read into (1, 1, 1) gives (1, 2, 1). Components are stored one at a time, so a
// strict error in a later one leaves the earlier ones already changed.
void JsonFieldReader::ReadFloats(const Json& node,
                                 std::initializer_list<std::pair<const char*, float*>> members) {
    if (!node.is_object()) {
        std::string names;
        for (const auto& [member, target] : members)
            names += std::string(names.empty() ? "" : ", ") + member;
        return Problem("expected an object with " + names + ", found " + KindOf(node));
    }
    for (const auto& [key, value] : node.items()) {
        float* target = nullptr;
        for (const auto& [member, slot] : members)
            if (key == member) target = slot;
        if (target == nullptr) {
            ProblemAt(key, "unknown member '" + key + "'");
            continue;
        }
        path_.push_back("." + key);
        float f = 0.0f;
        const Json& item = value; // a lambda may not capture the structured binding itself
        // Removes the member's segment when a strict read throws; the normal way out removes it
        // just after the lambda.
        const bool ok = [&] {
            try {
                return ReadFloat(item, f);
            } catch (...) {
                path_.pop_back();
                throw;
            }
        }();
        path_.pop_back();
        if (ok) *target = f;
    }
}

void JsonFieldReader::Value(std::string_view name, Vector2& v) {
    const Json* node = Find(name);
    if (node == nullptr) return;
    MemberScope scope(path_, name);
    ReadFloats(*node, {{"x", &v.x}, {"y", &v.y}});
}

void JsonFieldReader::Value(std::string_view name, Vector3& v) {
    const Json* node = Find(name);
    if (node == nullptr) return;
    MemberScope scope(path_, name);
    ReadFloats(*node, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}});
}

// The four components are stored as written, without normalizing.
void JsonFieldReader::Value(std::string_view name, Quaternion& q) {
    const Json* node = Find(name);
    if (node == nullptr) return;
    MemberScope scope(path_, name);
    ReadFloats(*node, {{"x", &q.x}, {"y", &q.y}, {"z", &q.z}, {"w", &q.w}});
}

void JsonFieldReader::Value(std::string_view name, Color& c) {
    const Json* node = Find(name);
    if (node == nullptr) return;
    MemberScope scope(path_, name);
    ReadFloats(*node, {{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}});
}

// Channels are whole numbers from 0 to 255, so this goes through ReadInt instead of ReadFloats;
// 256 is out of range and is not wrapped to 0.
void JsonFieldReader::Value(std::string_view name, Color32& c) {
    const Json* node = Find(name);
    if (node == nullptr) return;
    MemberScope scope(path_, name);
    if (!node->is_object()) return Problem("expected an object with r, g, b, a, found " + KindOf(*node));
    for (const auto& [key, value] : node->items()) {
        std::uint8_t* target = key == "r"   ? &c.r
                               : key == "g" ? &c.g
                               : key == "b" ? &c.b
                               : key == "a" ? &c.a
                                            : nullptr;
        if (target == nullptr) {
            ProblemAt(key, "unknown member '" + key + "'");
            continue;
        }
        MemberScope member(path_, key);
        std::int64_t v = 0;
        if (ReadInt(value, 0, 255, v)) *target = static_cast<std::uint8_t>(v);
    }
}

void JsonFieldReader::Value(std::string_view name, Rect& r) {
    const Json* node = Find(name);
    if (node == nullptr) return;
    MemberScope scope(path_, name);
    ReadFloats(*node, {{"x", &r.x}, {"y", &r.y}, {"width", &r.width}, {"height", &r.height}});
}

// Reads into locals that start from the current center and extents, so a member left out keeps its
// value. The setters run after the whole record, so a strict error leaves the bounds unchanged.
void JsonFieldReader::Value(std::string_view name, Bounds& b) {
    const Json* node = Find(name);
    if (node == nullptr) return;
    MemberScope scope(path_, name);
    Vector3 center = b.center(), extents = b.extents();
    ReadRecord(
        *node,
        [&](FieldVisitor& v) {
            v.Value("center", center);
            v.Value("extents", extents);
        },
        "Bounds");
    b.SetCenter(center);
    b.SetExtents(extents);
}

// The current size is ignored, as the text decides the count.
void JsonFieldReader::Array(std::string_view name, std::size_t,
                            const std::function<void(std::size_t)>& resize, const ElementVisit& element) {
    const Json* node = Find(name);
    if (node == nullptr) return;
    MemberScope scope(path_, name);
    if (!node->is_array()) return Problem("expected an array, found " + KindOf(*node));
    // Resizing comes before the visits, because each visit writes into a slot that must already
    // exist.
    resize(node->size());
    for (std::size_t i = 0; i < node->size(); ++i) {
        path_.push_back("[" + std::to_string(i) + "]");
        frames_.push_back({&node->at(i), true, {}});
        // An element callback with no slot for index `i` makes no unnamed visit, so the counter
        // stays put. With five elements and room for three, the visit at index 3 changes nothing
        // and the problem says the field holds only 3 elements.
        const std::size_t before = visits_;
        try {
            element(*this, i);
        } catch (...) {
            frames_.pop_back();
            path_.pop_back();
            throw;
        }
        frames_.pop_back();
        const bool taken = visits_ != before;
        if (!taken) {
            // A fixed-size field holds fewer elements than the text gives.
            try {
                Problem("the field holds only " + std::to_string(i) + " elements");
            } catch (...) {
                path_.pop_back();
                throw;
            }
        }
        path_.pop_back();
        // A lenient read gets here with the first elements stored and stops, since later indexes
        // would not fit either.
        if (!taken) break;
    }
}

// The nested object gets a frame of its own, so names inside it cannot match members of the outer
// record. With no owner given, an unexpected member is reported as "unknown field".
void JsonFieldReader::Record(std::string_view name, const std::function<void(FieldVisitor&)>& fields) {
    const Json* node = Find(name);
    if (node == nullptr) return;
    MemberScope scope(path_, name);
    ReadRecord(*node, fields, "");
}

// The node's form is left entirely to `references_`. It receives this reader so that its problems
// carry the current path and follow the same strictness.
void JsonFieldReader::Reference(std::string_view name, const ObjectReferenceSlot& slot) {
    const Json* node = Find(name);
    if (node == nullptr) return;
    MemberScope scope(path_, name);
    references_.ReadObject(*this, *node, slot);
}

void JsonFieldReader::AssetReference(std::string_view name, const AssetReferenceSlot& slot) {
    const Json* node = Find(name);
    if (node == nullptr) return;
    MemberScope scope(path_, name);
    references_.ReadAsset(*this, *node, slot);
}

// All listeners are collected before the event is touched, so a strict error in any entry leaves
// it as it was.
void JsonFieldReader::Event(std::string_view name, UnityEvent& event) {
    const Json* node = Find(name);
    if (node == nullptr) return;
    MemberScope scope(path_, name);
    if (!node->is_array() && !node->is_null())
        return Problem("expected an array of listeners, found " + KindOf(*node));
    std::vector<UnityEvent::PersistentListener> listeners;
    // Null counts as an empty list, so it clears the event's persistent listeners; a missing
    // member leaves them alone.
    const std::size_t count = node->is_array() ? node->size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Json& entry = node->at(i);
        path_.push_back("[" + std::to_string(i) + "]");
        // The loop body has several `continue` statements and calls that may throw; the destructor
        // removes the "[i]" segment on each way out.
        struct PopOnExit {
            std::vector<std::string>& path;
            ~PopOnExit() { path.pop_back(); }
        } pop{path_};
        if (!entry.is_object()) {
            Problem("expected a listener {\"target\": ..., \"method\": ...}, found " + KindOf(entry));
            continue;
        }
        Object* target = nullptr;
        std::string method;
        UnityEventCallState state = UnityEventCallState::RuntimeOnly;
        // Absent and false must stay distinct: presence alone decides whether the method is called
        // with a bool.
        std::optional<bool> argument;
        bool hasMethod = false;
        for (const auto& [key, value] : entry.items()) {
            if (key == "target") {
                MemberScope member(path_, key);
                target = references_.ReadEventTarget(*this, value);
            } else if (key == "method") {
                if (!value.is_string()) {
                    ProblemAt(key, "expected a method name, found " + KindOf(value));
                    // hasMethod stays false, so a lenient read drops this listener further down.
                    continue;
                }
                method = value.get<std::string>();
                hasMethod = true;
            } else if (key == "state") {
                if (!value.is_string() || !ParseState(value.get<std::string>(), state))
                    ProblemAt(key, "expected \"Off\", \"EditorAndRuntime\" or \"RuntimeOnly\", found " +
                                       value.dump());
            } else if (key == "argument") {
                if (!value.is_boolean()) {
                    ProblemAt(key, "expected true or false, found " + KindOf(value));
                    // In a lenient read the argument stays absent, so the listener is added as one
                    // without an argument.
                    continue;
                }
                argument = value.get<bool>();
            } else {
                ProblemAt(key, "unknown member '" + key + "' of a listener");
            }
        }
        if (!hasMethod) {
            Problem("a listener needs a \"method\"");
            continue;
        }
        // Only strict reading checks the target and the method. A lenient read adds the listener
        // even with a null target or a method its class does not list.
        if (strict_) {
            if (target == nullptr) ProblemAt("target", "a listener needs a target");
            const ClassInfo* info = target != nullptr ? InfoOf(*target) : nullptr;
            // The argument picks the lookup, so a method must be registered in the matching form.
            // Otherwise the message reads, for instance, "Door has no method 'Open' taking a bool
            // that content may call".
            const bool found = info != nullptr && (argument ? info->FindBoolMethod(method) != nullptr
                                                            : info->FindMethod(method) != nullptr);
            if (target != nullptr && !found)
                ProblemAt("method", (info ? info->name : TypeName(typeid(*target))) + " has no method '" +
                                        method + (argument ? "' taking a bool" : "'") +
                                        " that content may call");
        }
        listeners.push_back({Ref<Object>(target), method, state, argument});
    }
    // Reading an event replaces its persistent listeners (and with them any added in code).
    if (event.GetPersistentEventCount() > 0) event = UnityEvent();
    for (auto& listener : listeners)
        if (listener.boolArgument)
            event.AddPersistentListener(listener.target.get(), listener.methodName, *listener.boolArgument,
                                        listener.state);
        else
            event.AddPersistentListener(listener.target.get(), listener.methodName, listener.state);
}

} // namespace engine::content
