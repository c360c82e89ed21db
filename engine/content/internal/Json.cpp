#include "engine/content/internal/Json.h"

#include "engine/ClassRegistry.h"
#include "engine/content/ContentException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace engine::content {

namespace {

// Follows where the parser is, to name the place of a repeated member.
struct Where {
    struct Frame {
        bool isArray = false;
        int index = -1;
        std::string key;
        std::set<std::string> keys;
    };
    std::vector<Frame> frames;

    // The place as a JSON path, of the outermost `levels` containers at most.
    std::string Path(std::size_t levels = SIZE_MAX) const {
        std::string path;
        for (std::size_t i = 0; i < frames.size() && i < levels; ++i) {
            const Frame& f = frames[i];
            if (f.isArray) {
                if (f.index >= 0) path += "[" + std::to_string(f.index) + "]";
            } else if (!f.key.empty()) {
                if (!path.empty()) path += '.';
                path += f.key;
            }
        }
        return path;
    }
    // A value (or a nested container) begins inside the innermost container.
    void ValueStarts() {
        if (!frames.empty() && frames.back().isArray) ++frames.back().index;
    }
};

// How much of a deep place an error line shows.
constexpr std::size_t kShownLevels = 8;

std::string StripPrefix(std::string message) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> "parse error at ..."
    if (!message.empty() && message.front() == '[') {
        if (auto close = message.find("] "); close != std::string::npos) message.erase(0, close + 2);
    }
    return message;
}

} // namespace

Json ParseJson(std::string_view text, const std::string& file, bool rejectDuplicateMembers) {
    Where where;
    try {
        auto callback = [&](int depth, Json::parse_event_t event, Json& parsed) {
            using E = Json::parse_event_t;
            switch (event) {
            case E::object_start:
            case E::array_start:
                // Checked while parsing: a document nested deeper than anything we write is refused
                // before it is built, as building it (and copying it) recurses once per level.
                if (depth >= kMaxJsonDepth)
                    throw ContentException(file, where.Path(kShownLevels),
                                           "values nest deeper than " + std::to_string(kMaxJsonDepth) +
                                               " levels");
                where.ValueStarts();
                where.frames.push_back({event == E::array_start});
                break;
            case E::object_end:
            case E::array_end:
                if (!where.frames.empty()) where.frames.pop_back();
                break;
            case E::key: {
                Where::Frame& frame = where.frames.back();
                frame.key = parsed.get<std::string>();
                if (rejectDuplicateMembers && !frame.keys.insert(frame.key).second)
                    throw ContentException(file, where.Path(),
                                           "the member '" + frame.key + "' is given twice");
                break;
            }
            case E::value:
                where.ValueStarts();
                break;
            }
            return true;
        };
        return Json::parse(text.begin(), text.end(), callback);
    } catch (const Json::parse_error& e) {
        // The library's message has the line and column.
        throw ContentException(file, "", "not valid JSON: " + StripPrefix(e.what()));
    } catch (const Json::exception& e) {
        // Every other error of the JSON library (a number beyond a double, such as 1e400) becomes the
        // engine's own too, at the member being read.
        throw ContentException(file, where.Path(), "not valid JSON: " + StripPrefix(e.what()));
    }
}

std::string KindOf(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_float:
        return "a fractional number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "a whole number";
    default:
        return "a value";
    }
}

std::string TypeName(std::type_index type) {
    if (const ClassInfo* info = ClassRegistry::Find(type)) return info->name;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (auto colon = name.rfind("::"); colon != std::string::npos && name.find('<') == std::string::npos)
        name.erase(0, colon + 2);
    return name;
}

} // namespace engine::content
