#include "engine/rendering/GUI.h"

#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {

namespace {

struct State {
    std::vector<GUILabel> labels;
    std::vector<GUIBox> boxes;
    Color color = Color::white();
    int frame = -1;
};

State& S() {
    static State state;
    return state;
}

// A new frame starts a new list: labels are drawn again every frame by their OnGUI.
State& ThisFrame() {
    State& s = S();
    if (s.frame != Time::frameCount()) {
        s.labels.clear();
        s.boxes.clear();
        s.color = Color::white();
        s.frame = Time::frameCount();
    }
    return s;
}

[[maybe_unused]] const int kResetHook = Engine::AddHook(FramePhase::Reset, [] { S() = State{}; });

} // namespace

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    ThisFrame().labels.push_back({position, std::string(text), style});
}

const std::vector<GUILabel>& GUI::labels() {
    return ThisFrame().labels;
}

Color GUI::color() {
    return ThisFrame().color;
}

void GUI::SetColor(const Color& color) {
    ThisFrame().color = color;
}

void GUI::DrawWhiteTexture(const Rect& position) {
    State& s = ThisFrame();
    s.boxes.push_back({position, s.color});
}

const std::vector<GUIBox>& GUI::boxes() {
    return ThisFrame().boxes;
}

} // namespace engine
