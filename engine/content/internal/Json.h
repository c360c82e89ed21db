#pragma once
// The content library's JSON documents. Only the library's own sources include this: game code
// never sees the JSON library.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <typeindex>

namespace engine::content {

// Members keep the order of the text, so errors about them come in file order.
using Json = nlohmann::ordered_json;

// How deep arrays and objects may nest in any document the engine reads; far beyond what scenes,
// prefabs and saved records use.
constexpr int kMaxJsonDepth = 1024;

// Parses a whole document. Throws ContentException naming `file` (and the place) for text that
// is not JSON (any error of the JSON library), for values nested deeper than kMaxJsonDepth, and, for content,
// for an object that has the same member twice.
Json ParseJson(std::string_view text, const std::string& file, bool rejectDuplicateMembers);

// "a string", "a number", "an object"...: what a value is, for error lines.
std::string KindOf(const Json& value);

// A class's own name for error lines ("Transform", "Door").
std::string TypeName(std::type_index type);

} // namespace engine::content
