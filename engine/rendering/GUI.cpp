#include "engine/rendering/GUI.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/rendering/Screen.h"

namespace engine {

namespace {

struct State {
    GUI::Frame current;
    GUI::Frame previous;
    Color color = Color::white();
    int frame = -1;
};

// A button's box: the dark, half-clear plate of the developer menus.
const Color kButtonColor(0.1f, 0.1f, 0.12f, 0.75f);

State& S() {
    static State state;
    return state;
}

// A new frame starts a new list: labels are drawn again every frame by their OnGUI.
State& ThisFrame() {
    State& s = S();
    if (s.frame != Time::frameCount()) {
        // Kept for the back ends, which draw the next frame before its OnGUI pass.
        s.previous = std::move(s.current);
        s.current = GUI::Frame{};
        s.color = Color::white();
        s.frame = Time::frameCount();
    }
    return s;
}

[[maybe_unused]] const int kResetHook = Engine::AddHook(FramePhase::Reset, [] { S() = State{}; });

} // namespace

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    ThisFrame().current.labels.push_back({position, std::string(text), style});
}

const std::vector<GUILabel>& GUI::labels() {
    return ThisFrame().current.labels;
}

Color GUI::color() {
    return ThisFrame().color;
}

void GUI::SetColor(const Color& color) {
    ThisFrame().color = color;
}

void GUI::DrawWhiteTexture(const Rect& position) {
    State& s = ThisFrame();
    s.current.boxes.push_back({position, s.color});
}

const std::vector<GUIBox>& GUI::boxes() {
    return ThisFrame().current.boxes;
}

namespace {
// A point in GUI pixels (from the top-left corner) is over the rectangle.
bool Over(const Rect& position, Vector3 fromBottomLeft) {
    const float x = fromBottomLeft.x, y = static_cast<float>(Screen::height()) - fromBottomLeft.y;
    return x >= position.xMin() && x < position.xMax() && y >= position.yMin() && y < position.yMax();
}
} // namespace

bool GUI::Button(const Rect& position, std::string_view text) {
    State& s = ThisFrame();
    s.current.boxes.push_back({position, kButtonColor * s.color});
    GUIStyle caption;
    caption.textColor = s.color;
    caption.alignment = 4;
    s.current.labels.push_back({position, std::string(text), caption});
    s.current.buttons.push_back({position, std::string(text)});
    if (Input::GetMouseButtonUp(0) && Over(position, Input::mousePosition())) return true;
    for (const Touch& touch : Input::touches())
        if (touch.phase == TouchPhase::Ended &&
            Over(position, Vector3(touch.position.x, touch.position.y, 0)))
            return true;
    return false;
}

const std::vector<GUIButton>& GUI::buttons() {
    return ThisFrame().current.buttons;
}

const GUI::Frame& GUI::shown() {
    return ThisFrame().previous;
}

} // namespace engine
