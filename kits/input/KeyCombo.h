#pragma once
#include "kits/input/Key.h"

#include <array>

namespace inputkit {

// Up to eight keys that together make one key binding; held when every one of them is held.
class KeyCombo {
  public:
    static constexpr int kMaxKeys = 8;

    KeyCombo() = default;
    explicit KeyCombo(Key key) { AddInclude(key); }

    // Adds a key (a key already in the combination, Key::None, or a ninth key is ignored).
    void AddInclude(Key key);
    int IncludeCount() const { return count_; }
    // The key at `index`; throws std::out_of_range outside 0 .. IncludeCount() - 1.
    Key GetInclude(int index) const;

    bool IsPressed() const;

    bool operator==(const KeyCombo& other) const;

  private:
    std::array<Key, kMaxKeys> keys_{};
    int count_ = 0;
};

} // namespace inputkit
