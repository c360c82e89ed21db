#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How an immediate-mode label looks. A new style has no background; font size 0 is the default size.
struct GUIStyle {
    Color textColor = Color::white();
    int fontSize = 0;
    bool background = false;
    // Where the text sits in its rectangle: 0 its upper-left corner, 4 its middle (TextAnchor).
    int alignment = 0;
};

// One label drawn from an OnGUI message, in screen pixels from the top-left corner.
struct GUILabel {
    Rect position;
    std::string text;
    GUIStyle style;
};

// One filled rectangle drawn from an OnGUI message, in the GUI colour of the moment.
struct GUIBox {
    Rect position;
    Color color;
};

// One button drawn from an OnGUI message: a box with its caption centred on it.
struct GUIButton {
    Rect position;
    std::string text;
};

// The immediate-mode GUI, kept as data: what OnGUI messages draw this frame, for the back ends (and
// the tests) to read after the frame.
class GUI {
  public:
    // What one OnGUI pass drew, in drawing order within each list.
    struct Frame {
        std::vector<GUILabel> labels;
        std::vector<GUIBox> boxes;
        std::vector<GUIButton> buttons;
    };

    // Draws a button; true in the frame the mouse's left button (or a finger) is lifted over it.
    static bool Button(const Rect& position, std::string_view text);
    // The buttons of this frame, in drawing order.
    static const std::vector<GUIButton>& buttons();
    // The frame's picture is drawn before its OnGUI pass runs: the back ends draw what the last
    // finished pass drew, over everything else.
    static const Frame& shown();

    static void Label(const Rect& position, std::string_view text, const GUIStyle& style = {});
    // The labels of the latest frame that drew any; empty once a frame has passed without one.
    static const std::vector<GUILabel>& labels();

    // The tint of what is drawn next; white at the start of every frame.
    static Color color();
    static void SetColor(const Color& color);
    // A white texture stretched over `position`, tinted with the GUI colour (alpha blended).
    static void DrawWhiteTexture(const Rect& position);
    // The boxes of this frame, in drawing order.
    static const std::vector<GUIBox>& boxes();
};

} // namespace engine
