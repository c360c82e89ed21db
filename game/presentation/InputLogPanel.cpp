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
    visitor.Field("Input", Input);
    visitor.Field("Output", Output);
    visitor.Field("Scroll", Scroll);
}

void InputLogPanel::OnEnable() {
    Subscribe();
}

// A panel put together in code gets its input after it was enabled: it starts listening when it starts.
void InputLogPanel::Start() {
    Subscribe();
}

void InputLogPanel::Subscribe() {
    textkit::TextInputField* input = Input.get();
    if (subscription_ && subscribedTo_.get() == input) return;
    Unsubscribe();
    if (input == nullptr) return;
    subscribedTo_ = input;
    subscription_ = input->onSubmit().AddListener([this](const std::string& line) { AddLine(line); });
}

void InputLogPanel::OnDisable() {
    Unsubscribe();
}

void InputLogPanel::OnDestroy() {
    Unsubscribe();
}

void InputLogPanel::Unsubscribe() {
    if (!subscription_) return;
    // A field that is already gone took its listeners with it.
    if (textkit::TextInputField* input = subscribedTo_.get())
        input->onSubmit().RemoveListener(*subscription_);
    subscription_.reset();
    subscribedTo_ = nullptr;
}

void InputLogPanel::AddLine(const std::string& line) {
    // The line may be the input's own text: keep it before the input is cleared.
    const std::string submitted = line;
    if (textkit::TextInputField* input = Input.get()) input->SetText({});

    textkit::TextLabel& output = *Output;
    std::string text = output.text() + Stamp(engine::DeviceClock::Now()) + submitted + "\n";
    // The oldest lines go first, whole.
    std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    std::size_t cut = 0;
    for (; lines > MaxLines; --lines)
        cut = text.find('\n', cut) + 1;
    text.erase(0, cut);
    output.SetText(std::move(text));

    if (textkit::TextInputField* input = Input.get()) input->ActivateInputField();
    if (engine::ScrollRect* scroll = Scroll.get()) scroll->SetVerticalNormalizedPosition(0.0f);
}

} // namespace gloamwick
