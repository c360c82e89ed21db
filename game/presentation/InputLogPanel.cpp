#include "game/presentation/InputLogPanel.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/content/DeviceClock.h"

#include <algorithm>
#include <cstdio>

namespace gloamwick {

GLOAMWICK_CLASS(InputLogPanel, engine::MonoBehaviour) {}

namespace {

std::string Stamp(const engine::LocalTimeOfDay& now) {
    char text[16];
    std::snprintf(text, sizeof text, "[%02d:%02d:%02d] ", now.hour, now.minute, now.second);
    return text;
}

} // namespace

void InputLogPanel::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("Output", Output);
}

void InputLogPanel::AddLine(const std::string& line) {
    textkit::TextLabel& output = *Output;
    std::string text = output.text() + Stamp(engine::DeviceClock::Now()) + line + "\n";
    // The oldest lines go first, whole.
    std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    std::size_t cut = 0;
    for (; lines > MaxLines; --lines)
        cut = text.find('\n', cut) + 1;
    text.erase(0, cut);
    output.SetText(std::move(text));
}

} // namespace gloamwick
