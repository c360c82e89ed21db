#include "engine/rendering/GUI.h"

#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {

namespace {

struct State {
    std::vector<GUILabel> labels;
    int frame = -1;
};

State& S() {
    static State state;
    return state;
}

// A new frame starts a new list: labels are drawn again every frame by their OnGUI.
std::vector<GUILabel>& ThisFrame() {
    State& s = S();
    if (s.frame != Time::frameCount()) {
        s.labels.clear();
        s.frame = Time::frameCount();
    }
    return s.labels;
}

[[maybe_unused]] const int kResetHook = Engine::AddHook(FramePhase::Reset, [] {
    S().labels.clear();
    S().frame = -1;
});

} // namespace

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    ThisFrame().push_back({position, std::string(text), style});
}

const std::vector<GUILabel>& GUI::labels() {
    return ThisFrame();
}

} // namespace engine
