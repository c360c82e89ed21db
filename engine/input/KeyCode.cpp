/*
 * Translates between key codes and two spellings of a key, the enumeration name and the input
 * manager's name. One table, built on first use from the listed keys plus generated ranges, keeps
 * a string per code in two parallel arrays. Going from a code to its name is an index, while going
 * from a name to a code scans one of the arrays. Codes that name no key keep empty strings, and
 * both directions depend on that to report nothing.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>
#include <utility>

namespace engine {

namespace {

struct KeyName {
    KeyCode key;
    std::string_view name;      // the enumeration name
    std::string_view inputName; // the input manager's name
};

constexpr KeyName kNamed[] = {
    {KeyCode::Backspace, "Backspace", "backspace"},
    {KeyCode::Tab, "Tab", "tab"},
    {KeyCode::Clear, "Clear", "clear"},
    {KeyCode::Return, "Return", "return"},
    {KeyCode::Pause, "Pause", "pause"},
    {KeyCode::Escape, "Escape", "escape"},
    {KeyCode::Space, "Space", "space"},
    {KeyCode::Comma, "Comma", ","},
    {KeyCode::Minus, "Minus", "-"},
    {KeyCode::Period, "Period", "."},
    {KeyCode::Slash, "Slash", "/"},
    {KeyCode::Delete, "Delete", "delete"},
    {KeyCode::UpArrow, "UpArrow", "up"},
    {KeyCode::DownArrow, "DownArrow", "down"},
    {KeyCode::RightArrow, "RightArrow", "right"},
    {KeyCode::LeftArrow, "LeftArrow", "left"},
    {KeyCode::Insert, "Insert", "insert"},
    {KeyCode::Home, "Home", "home"},
    {KeyCode::End, "End", "end"},
    {KeyCode::PageUp, "PageUp", "page up"},
    {KeyCode::PageDown, "PageDown", "page down"},
    {KeyCode::RightShift, "RightShift", "right shift"},
    {KeyCode::LeftShift, "LeftShift", "left shift"},
    {KeyCode::RightControl, "RightControl", "right ctrl"},
    {KeyCode::LeftControl, "LeftControl", "left ctrl"},
    {KeyCode::RightAlt, "RightAlt", "right alt"},
    {KeyCode::LeftAlt, "LeftAlt", "left alt"},
    {KeyCode::Mouse0, "Mouse0", "mouse 0"},
    {KeyCode::Mouse1, "Mouse1", "mouse 1"},
    {KeyCode::Mouse2, "Mouse2", "mouse 2"},
};

// Letters, digits and function keys are generated rather than listed.
struct Generated {
    // Indexed directly by key code. The limit of 330 lies above the largest code, Mouse2 at 325,
    // so a listed key cannot index past the end.
    std::array<std::string, kKeyCodeLimit> names;
    std::array<std::string, kKeyCodeLimit> inputNames;
    Generated() {
        for (const KeyName& k : kNamed) {
            names[static_cast<int>(k.key)] = std::string(k.name);
            inputNames[static_cast<int>(k.key)] = std::string(k.inputName);
        }
        // Relies on A to Z being consecutive in the enumeration: c = 11 gives 97 + 11 = 108,
        // KeyCode::L, stored as "L" and "l".
        for (int c = 0; c < 26; ++c) {
            const int code = static_cast<int>(KeyCode::A) + c;
            names[code] = std::string(1, static_cast<char>('A' + c));
            inputNames[code] = std::string(1, static_cast<char>('a' + c));
        }
        for (int d = 0; d < 10; ++d) {
            const int code = static_cast<int>(KeyCode::Alpha0) + d;
            names[code] = "Alpha" + std::to_string(d);
            inputNames[code] = std::to_string(d);
        }
        // The offset counts from 0 but the names from 1: f = 4 gives code 286, named "F5" and
        // "f5".
        for (int f = 0; f < 12; ++f) {
            const int code = static_cast<int>(KeyCode::F1) + f;
            names[code] = "F" + std::to_string(f + 1);
            inputNames[code] = "f" + std::to_string(f + 1);
        }
    }
};

// Built once, at the first call, and unchanged afterwards, so views into its strings stay valid
// until the program exits.
const Generated& Table() {
    static const Generated table;
    return table;
}

std::optional<KeyCode> Lookup(const std::array<std::string, kKeyCodeLimit>& names, std::string_view name) {
    // Without this check an empty name would equal the unused entry at code 0 and come back as
    // KeyCode::None instead of nothing.
    if (name.empty()) return std::nullopt;
    // The comparison is exact, case included: "a" is found among the input names but not among the
    // enumeration names.
    for (int code = 0; code < kKeyCodeLimit; ++code)
        if (names[code] == name) return static_cast<KeyCode>(code);
    return std::nullopt;
}

} // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    return Lookup(Table().names, name);
}

std::optional<KeyCode> KeyCodeFromInputName(std::string_view name) {
    return Lookup(Table().inputNames, name);
}

std::string_view KeyCodeName(KeyCode key) {
    const int code = static_cast<int>(key);
    // A KeyCode can be cast from any int, so the range is checked before indexing. A code inside
    // it that names no key, such as 200, passes and yields its empty string.
    if (code <= 0 || code >= kKeyCodeLimit) return {};
    return Table().names[code];
}

} // namespace engine
