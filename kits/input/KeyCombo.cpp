/*
 * Stores a combination as distinct keys packed at the front of a fixed array, in the order they
 * were added, and asks the current input snapshot about them on each query instead of remembering
 * a state.
 */
#include "kits/input/KeyCombo.h"

#include "engine/input/InputSystem.h"

#include <stdexcept>
#include <string>

namespace inputkit {

void KeyCombo::AddInclude(Key key) {
    if (key == Key::None || count_ >= kMaxKeys) return;
    for (int i = 0; i < count_; ++i)
        if (keys_[static_cast<std::size_t>(i)] == key) return;
    keys_[static_cast<std::size_t>(count_++)] = key;
}

Key KeyCombo::GetInclude(int index) const {
    if (index < 0 || index >= count_)
        throw std::out_of_range("key " + std::to_string(index) + " of a combination of " +
                                std::to_string(count_));
    return keys_[static_cast<std::size_t>(index)];
}

bool KeyCombo::IsPressed() const {
    // The loop below finds no unheld key in an empty combination and would report it as pressed.
    if (count_ == 0) return false;
    const engine::InputSnapshot& keyboard = engine::InputSystem::current();
    for (int i = 0; i < count_; ++i)
        if (!keyboard.Key(KeyCodeOf(keys_[static_cast<std::size_t>(i)]))) return false;
    return true;
}

// Order counts: Escape then Return differs from Return then Escape, though both are pressed by the
// same keys.
bool KeyCombo::operator==(const KeyCombo& other) const {
    if (count_ != other.count_) return false;
    for (int i = 0; i < count_; ++i)
        if (keys_[static_cast<std::size_t>(i)] != other.keys_[static_cast<std::size_t>(i)]) return false;
    return true;
}

} // namespace inputkit
