/*
 * Parses text with nlohmann::json and copies the result into the SDK's own JSONValue tree.
 * JSONObjectWithData first parses under a callback that watches the nesting, then Convert walks
 * the document recursively. Both apply MaxDepth, and a failure in either step gives no value at
 * all, never a partial one.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/JSONSerialization.h"

#include <nlohmann/json.hpp>

namespace gloamwick::farrowgate::native {
namespace {

// The root is depth 0, so in [[1]] the number is at depth 2; depth 64 is accepted and 65 refused.
// On false, `to` may be partly filled and must be discarded.
bool Convert(const nlohmann::ordered_json& from, JSONValue& to, int depth) {
    if (depth > JSONSerialization::MaxDepth) return false;
    switch (from.type()) {
    case nlohmann::ordered_json::value_t::null:
        to.kind = JSONValue::Kind::Null;
        return true;
    case nlohmann::ordered_json::value_t::boolean:
        to.kind = JSONValue::Kind::Boolean;
        to.boolean = from.get<bool>();
        return true;
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned:
    case nlohmann::ordered_json::value_t::number_float:
        to.kind = JSONValue::Kind::Number;
        // Integers become doubles too, so those beyond 2^53 can lose exactness: 9007199254740993
        // is stored as 9007199254740992.
        to.number = from.get<double>();
        return true;
    case nlohmann::ordered_json::value_t::string:
        to.kind = JSONValue::Kind::String;
        to.string = from.get<std::string>();
        return true;
    case nlohmann::ordered_json::value_t::array:
        to.kind = JSONValue::Kind::Array;
        to.items.reserve(from.size());
        for (const auto& element : from) {
            if (!Convert(element, to.items.emplace_back(), depth + 1)) return false;
        }
        return true;
    case nlohmann::ordered_json::value_t::object:
        to.kind = JSONValue::Kind::Object;
        to.items.reserve(from.size());
        to.keys.reserve(from.size());
        for (const auto& [key, value] : from.items()) {
            // Name and value are appended together, which keeps keys and items at the same index,
            // as JSONValue::find requires.
            to.keys.push_back(key);
            if (!Convert(value, to.items.emplace_back(), depth + 1)) return false;
        }
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<JSONValue> JSONSerialization::JSONObjectWithData(std::string_view text, std::string* error) {
    // Depth is checked while parsing, before anything deep is built.
    bool tooDeep = false;
    // Once tooDeep is set, the callback rejects everything that follows, so the parser discards
    // those values instead of storing them.
    const nlohmann::ordered_json::parser_callback_t limit =
        [&tooDeep](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
            if (depth > MaxDepth) tooDeep = true;
            return !tooDeep;
        };
    nlohmann::ordered_json document;
    try {
        document = nlohmann::ordered_json::parse(text.begin(), text.end(), limit);
    } catch (const nlohmann::ordered_json::exception& e) {
        // Any error of the JSON library, a number beyond a double (1e400) as much as a syntax error.
        if (error != nullptr) *error = e.what();
        return std::nullopt;
    }
    JSONValue value;
    if (tooDeep || !Convert(document, value, 0)) {
        if (error != nullptr) *error = "nested deeper than " + std::to_string(MaxDepth) + " levels";
        return std::nullopt;
    }
    return value;
}

} // namespace gloamwick::farrowgate::native
