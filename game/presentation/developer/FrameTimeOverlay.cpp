/*
 * Averages the frame time in Update and draws it in OnGUI, with the rate and the lowest rate so
 * far. The L key switches the line on and off, and drawing also needs the developer tools; the
 * averaging goes on either way.
 */
#include "game/presentation/developer/FrameTimeOverlay.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/rendering/GUI.h"
#include "engine/rendering/Screen.h"
#include "game/input/DeveloperTools.h"

#include <cstdio>

namespace gloamwick {

GLOAMWICK_CLASS(FrameTimeOverlay, engine::MonoBehaviour) {}

void FrameTimeOverlay::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::L)) Visible = !Visible;
    // Each frame moves the average a tenth of the way: from 0.020 s, a frame of 0.030 s gives
    // 0.021 s.
    SmoothedDelta += (engine::Time::deltaTime() - SmoothedDelta) * 0.1f;
}

void FrameTimeOverlay::OnGUI() {
    if (!Visible || !DeveloperTools::Enabled()) return;
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    // Two percent of the screen height, in whole pixels: 1080 gives 21.
    const int size = h * 2 / 100;
    engine::GUIStyle style;
    style.fontSize = size;
    const float milliseconds = SmoothedDelta * 1000.0f;
    // Before the first update the rate is infinite, which never lowers the lowest one.
    const float rate = 1.0f / SmoothedDelta;
    // The lowest rate is taken from the smoothed time and only while the line is drawn, so a drop
    // while it is hidden is not recorded.
    if (rate < LowestRate) LowestRate = rate;
    engine::GUI::Label(engine::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(size)),
                       LineText(milliseconds, rate, LowestRate), style);
    // The reset follows the drawing, so it shows from the next draw on.
    if (engine::Input::GetKeyUp(engine::KeyCode::R)) LowestRate = std::numeric_limits<float>::max();
}

std::string FrameTimeOverlay::LineText(float milliseconds, float rate, float lowest) {
    // snprintf cuts a longer line to fit and still ends it with a null.
    char text[96];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps, lowest %.0f)", static_cast<double>(milliseconds),
                  static_cast<double>(rate), static_cast<double>(lowest));
    return text;
}

void FrameTimeOverlay::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("SmoothedDelta", SmoothedDelta);
    v.Field("LowestRate", LowestRate);
    v.Field("Visible", Visible);
}

} // namespace gloamwick
