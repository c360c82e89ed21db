#pragma once
#include "engine/input/GamepadState.h"
#include "engine/input/InputSnapshot.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A fault in an input script, naming the file and line: "run.input:12: unknown key 'Retrun'".
class InputScriptError : public std::runtime_error {
  public:
    InputScriptError(std::string file, int line, const std::string& message);
    const std::string& file() const { return file_; }
    int line() const { return line_; } // 0 when the fault is the file itself
  private:
    std::string file_;
    int line_;
};

// Scripted input: which keys, controller buttons, sticks, triggers, touches and mouse states are held
// in which frames. One entry per line, a frame or a frame range first ("12" or "12-30", frames
// counted from 1, the first frame the engine runs); outside its range an input is released.
// docs/input.md describes the format. Parsing is strict: anything unknown, out of range, left over on
// a line, or two entries holding the same input in the same frame is an error naming the line.
class InputScript {
  public:
    enum class Kind { Key, Button, Stick, Trigger, Touch, Mouse, Pad };
    enum class Side { Left, Right };

    struct Entry {
        int line = 0;
        int first = 0; // frames, inclusive
        int last = 0;
        Kind kind = Kind::Key;
        KeyCode key = KeyCode::None;
        GamepadButton button = GamepadButton::A;
        Side side = Side::Left;
        int pad = 1;          // the controller of a button, stick or trigger; the one a pad entry attaches
        int finger = 0;       // touch
        int mouseButton = -1; // mouse: the button held, or -1
        Vector2 value;        // stick, touch and mouse position
        float amount = 0.0f;  // trigger
        bool Covers(int frame) const { return frame >= first && frame <= last; }
    };

    InputScript() = default;
    // `fileName` only names the source in errors.
    static InputScript Parse(std::string_view text, std::string fileName);
    static InputScript Load(const std::filesystem::path& path);

    // Adds what the script holds in `frame` to `state`.
    void ApplyTo(int frame, InputSnapshot& state) const;

    const std::vector<Entry>& entries() const { return entries_; }
    // The last frame any entry names (0 for an empty script).
    int lastFrame() const;

  private:
    std::vector<Entry> entries_;
    std::vector<int> pads_;            // every controller the script names, ascending
    std::vector<int> explicitPads_;    // those with pad entries of their own
    std::vector<std::size_t> byFirst_; // entries_ by first frame (file order among equals)
    std::vector<int> downSince_;       // touch entries: the frame their finger went down

    // Frames are asked for one after the other: the entries that cover the frame asked last, and
    // where the next ones to begin are, so a frame costs what it holds rather than the whole script.
    struct Cursor {
        int frame = -1;
        std::size_t next = 0;          // into byFirst_
        std::vector<std::size_t> held; // into entries_, in byFirst_ order
        std::size_t mouse = SIZE_MAX;  // into entries_: the mouse entry begun last
    };
    mutable Cursor cursor_;
    void MoveCursorTo(int frame) const;
};

} // namespace engine
