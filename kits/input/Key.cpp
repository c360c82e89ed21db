/*
 * Translates the kit's key numbers into engine keys and display names. The switches have no
 * default, so a compiler can warn when a new key is left out of one.
 */
#include "kits/input/Key.h"

namespace inputkit {

bool IsKnownKey(int code) {
    // Key has a fixed underlying type, so casting any int is well defined: 13 matches Escape, 14
    // matches no case.
    switch (static_cast<Key>(code)) {
    case Key::None:
    case Key::Escape:
    case Key::Return:
        return true;
    }
    return false;
}

engine::KeyCode KeyCodeOf(Key key) {
    switch (key) {
    case Key::Escape:
        return engine::KeyCode::Escape;
    case Key::Return:
        return engine::KeyCode::Return;
    case Key::None:
        break;
    }
    return engine::KeyCode::None;
}

std::string_view KeyDisplayName(Key key) {
    switch (key) {
    case Key::None:
        return "None";
    case Key::Escape:
        return "Escape";
#if defined(__APPLE__)
    case Key::Return:
        return "Return";
#else
    case Key::Return:
        return "Enter";
#endif
    }
    return {};
}

} // namespace inputkit
