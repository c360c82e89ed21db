/*
 * Counts updates and adds up their frame times; once the sum passes the interval, the two give a
 * mean rate that OnGUI draws until the next window ends.
 */
#include "game/presentation/FpsCounter.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/rendering/GUI.h"
#include "engine/rendering/Screen.h"

#include <charconv>

namespace gloamwick {

GLOAMWICK_CLASS(FpsCounter, engine::MonoBehaviour) {}

void FpsCounter::Start() {
    Elapsed = 0.0f;
}

void FpsCounter::Update() {
    ++Frames;
    Elapsed += engine::Time::deltaTime();
    if (Elapsed > Interval) {
        // With Interval 2, 121 frames in 2.02 s give about 59.9. Both counters then restart
        // together, or the next mean would mix two windows.
        Fps = static_cast<float>(Frames) / Elapsed;
        Elapsed = 0.0f;
        Frames = 0;
    }
}

void FpsCounter::OnGUI() {
    engine::GUIStyle style;
    style.textColor = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    style.fontSize = 60;
    const float x = static_cast<float>(engine::Screen::width() / 2 - 40);
    engine::GUI::Label(engine::Rect(x, 0.0f, 200.0f, 200.0f), LabelText(Fps), style);
}

std::string FpsCounter::LabelText(float fps) {
    char digits[32];
    // to_chars writes no terminating null, so the string below is built from the pointer range.
    const auto result = std::to_chars(digits, digits + sizeof digits, fps);
    return "FPS: " + std::string(digits, result.ptr);
}

void FpsCounter::VisitFields(engine::FieldVisitor& v) {
    MonoBehaviour::VisitFields(v);
    v.Field("Interval", Interval);
    v.Field("Elapsed", Elapsed);
    v.Field("Frames", Frames);
    v.Field("Fps", Fps);
}

} // namespace gloamwick
