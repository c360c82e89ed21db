/*
 * Builds JSON text straight into out_, without a document in between. Each visit first calls Key,
 * which adds the comma and the name the innermost level needs, and then appends exactly one value.
 * Open and Close keep the stack of levels in step with the brackets, so nested visits need no
 * knowledge of where they stand. Values take the forms JsonFieldReader accepts, and references are
 * turned into text by `references_`.
 */
#include "engine/content/internal/JsonFieldWriter.h"

#include <charconv>
#include <cmath>

namespace engine::content {

std::string FloatText(float value) {
    if (std::isnan(value)) return "\"NaN\"";
    if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // Keeps whole values recognizable as floating point: 5 becomes 5.0, while 1e+20 already has an
    // exponent and stays.
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

namespace {
// Length of the UTF-8 sequence at text[i], or 0 when it is not a well-formed one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    // `i` must be inside the text, since the first byte is read without a check.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    std::uint32_t code = 0;
    if (c < 0x80) return 1;
    // The high bits of the first byte give the length, and its remaining bits start the code
    // point.
    if ((c & 0xE0) == 0xC0)
        n = 2, code = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        n = 3, code = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        n = 4, code = c & 0x07;
    else
        return 0;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: C3 A9 starts with 3 and ends as 0xE9.
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
    static constexpr std::uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    // The smallest code point allowed for each length rejects padded encodings: C0 AF decodes to
    // 0x2F, which is below 0x80 and belongs in one byte.
    if (code < kMinimum[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}
} // namespace

// Returns a quoted JSON string that is valid UTF-8 whatever bytes come in.
std::string StringText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        // Unsigned, so that bytes from 0x80 up do not become negative and pass for control
        // characters below.
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"':
            out += "\\\"";
            ++i;
            continue;
        case '\\':
            out += "\\\\";
            ++i;
            continue;
        case '\n':
            out += "\\n";
            ++i;
            continue;
        case '\r':
            out += "\\r";
            ++i;
            continue;
        case '\t':
            out += "\\t";
            ++i;
            continue;
        case '\b':
            out += "\\b";
            ++i;
            continue;
        case '\f':
            out += "\\f";
            ++i;
            continue;
        default:
            break;
        }
        if (c < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            ++i;
            continue;
        }
        const std::size_t n = Utf8Length(text, i);
        // A malformed byte becomes U+FFFD, and only that one byte is skipped, so a valid character
        // right after it survives. E2 82 at the end of the text gives two replacements.
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    out += '"';
    return out;
}

std::string JsonFieldWriter::WriteRecord(ReferenceWriting& references,
                                         const std::function<void(FieldVisitor&)>& fields) {
    JsonFieldWriter writer(references);
    writer.Open('{');
    fields(writer);
    writer.Close('}');
    // Returning the member by name would copy the text; the move hands over the buffer of a writer
    // that is about to go.
    return std::move(writer.out_);
}

// Must run once before each value, or commas go wrong. At the root there is no level, so nothing
// is written.
void JsonFieldWriter::Key(std::string_view name) {
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.first) out_ += ',';
    level.first = false;
    // Members of an object carry their names; elements of an array do not.
    if (level.object) {
        out_ += StringText(name);
        out_ += ':';
    }
}

// The new level starts as `first`, so no comma follows the bracket. Each Open needs its Close, or
// later commas and names go to the wrong level.
void JsonFieldWriter::Open(char bracket) {
    out_ += bracket;
    levels_.push_back({true, bracket == '{'});
}

void JsonFieldWriter::Close(char bracket) {
    out_ += bracket;
    levels_.pop_back();
}

// The outer Key belongs to the enclosing level and the inner ones to the new object: "size" with 1
// and 0.5 gives "size":{"x":1.0,"y":0.5}.
void JsonFieldWriter::Floats(std::string_view name,
                             std::initializer_list<std::pair<const char*, float>> members) {
    Key(name);
    Open('{');
    for (const auto& [member, value] : members) {
        Key(member);
        out_ += FloatText(value);
    }
    Close('}');
}

void JsonFieldWriter::Value(std::string_view name, bool& value) {
    Key(name);
    out_ += value ? "true" : "false";
}

void JsonFieldWriter::Value(std::string_view name, std::int32_t& value) {
    Key(name);
    out_ += std::to_string(value);
}

void JsonFieldWriter::Value(std::string_view name, float& value) {
    Key(name);
    out_ += FloatText(value);
}

void JsonFieldWriter::Value(std::string_view name, std::string& value) {
    Key(name);
    out_ += StringText(value);
}

void JsonFieldWriter::Value(std::string_view name, Vector2& v) {
    Floats(name, {{"x", v.x}, {"y", v.y}});
}

void JsonFieldWriter::Value(std::string_view name, Vector3& v) {
    Floats(name, {{"x", v.x}, {"y", v.y}, {"z", v.z}});
}

void JsonFieldWriter::Value(std::string_view name, Quaternion& q) {
    Floats(name, {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}});
}

void JsonFieldWriter::Value(std::string_view name, Color& c) {
    Floats(name, {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
}

// Channels are written as whole numbers, because strict reading refuses 255.0 for them.
void JsonFieldWriter::Value(std::string_view name, Color32& c) {
    Key(name);
    out_ += "{\"r\":" + std::to_string(c.r) + ",\"g\":" + std::to_string(c.g) +
            ",\"b\":" + std::to_string(c.b) + ",\"a\":" + std::to_string(c.a) + "}";
}

void JsonFieldWriter::Value(std::string_view name, Rect& r) {
    Floats(name, {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}});
}

// The locals are needed because Value takes its argument by non-const reference.
void JsonFieldWriter::Value(std::string_view name, Bounds& b) {
    Key(name);
    Open('{');
    Vector3 center = b.center(), extents = b.extents();
    Value("center", center);
    Value("extents", extents);
    Close('}');
}

// The resize callback is unused, as writing never changes the field. Elements visit without a
// name, and Key then adds only the comma.
void JsonFieldWriter::Array(std::string_view name, std::size_t size, const std::function<void(std::size_t)>&,
                            const ElementVisit& element) {
    Key(name);
    Open('[');
    for (std::size_t i = 0; i < size; ++i)
        element(*this, i);
    Close(']');
}

void JsonFieldWriter::Record(std::string_view name, const std::function<void(FieldVisitor&)>& fields) {
    Key(name);
    Open('{');
    fields(*this);
    Close('}');
}

// The returned text goes in as it is, so ObjectText must give one complete JSON value, already
// quoted and escaped where needed.
void JsonFieldWriter::Reference(std::string_view name, const ObjectReferenceSlot& slot) {
    Key(name);
    out_ += references_.ObjectText(slot.get());
}

void JsonFieldWriter::AssetReference(std::string_view name, const AssetReferenceSlot& slot) {
    Key(name);
    out_ += references_.AssetText(slot.get());
}

namespace {
// The names must match those ParseState accepts, or strict reading would refuse the written event.
const char* StateName(UnityEventCallState state) {
    switch (state) {
    case UnityEventCallState::Off:
        return "Off";
    case UnityEventCallState::EditorAndRuntime:
        return "EditorAndRuntime";
    default:
        return "RuntimeOnly";
    }
}
} // namespace

void JsonFieldWriter::Event(std::string_view name, UnityEvent& event) {
    Key(name);
    Open('[');
    for (const UnityEvent::PersistentListener& listener : event.persistentListeners()) {
        // Writes only the comma between listeners, since the level is an array.
        Key({});
        // The state is written for each listener, but "argument" appears only when there is a
        // bool, so reading restores the same kind of listener.
        out_ += "{\"target\":" + references_.ObjectText(listener.target.get()) +
                ",\"method\":" + StringText(listener.methodName) + ",\"state\":\"" +
                StateName(listener.state) + "\"" +
                (listener.boolArgument
                     ? std::string(",\"argument\":") + (*listener.boolArgument ? "true" : "false")
                     : std::string()) +
                "}";
    }
    Close(']');
}

} // namespace engine::content
