#include "kits/text/TextInputField.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace textkit {

TextEvent::ListenerId TextEvent::AddListener(Listener listener) {
    const ListenerId id = nextId_++;
    listeners_.push_back(Entry{id, std::move(listener)});
    return id;
}

void TextEvent::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
}

void TextEvent::Invoke(const std::string& text) {
    // Listeners may add or remove listeners (or destroy the field's object) while this runs: walk the
    // ids that were there at the start and look each one up again before calling it.
    std::vector<ListenerId> ids;
    ids.reserve(listeners_.size());
    for (const Entry& entry : listeners_)
        ids.push_back(entry.id);
    for (ListenerId id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [id](const Entry& entry) { return entry.id == id; });
        if (it == listeners_.end()) continue;
        Listener listener = it->listener; // the entry may go while it runs
        std::string copy = text;
        listener(copy);
    }
}

void TextInputField::SetText(std::string text) {
    text_ = std::move(text);
    ShowText();
}

void TextInputField::SetTextComponent(TextLabel* label) {
    textComponent_ = label;
    ShowText();
}

void TextInputField::ShowText() {
    if (TextLabel* label = textComponent_.get()) label->SetText(text_);
}

void TextInputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    engine::EventSystem* system = engine::EventSystem::current();
    if (system != nullptr && system->currentSelectedGameObject() != gameObject() &&
        !system->alreadySelecting())
        system->SetSelectedGameObject(gameObject());
}

void TextInputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void TextInputField::TypeText(std::string_view typed) {
    for (std::size_t i = 0; i < typed.size() && focused_; ++i) {
        const char c = typed[i];
        if (c == '\n' || c == '\r') {
            // A "\r\n" pair is one Enter.
            if (c == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n') ++i;
            ShowText();
            Submit();
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) continue;
        text_.push_back(c);
    }
    ShowText();
}

void TextInputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    std::size_t end = text_.size() - 1;
    // Step back over continuation bytes to the lead byte of the last character.
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
        --end;
    text_.erase(end);
    ShowText();
}

void TextInputField::Submit() {
    if (!focused_) return;
    // The focus goes first, so that a listener that activates the field again keeps it focused.
    focused_ = false;
    const std::string submitted = text_;
    onSubmit_.Invoke(submitted);
    onEndEdit_.Invoke(submitted);
}

void TextInputField::OnSubmit(engine::BaseEventData& eventData) {
    if (focused_) return;
    ActivateInputField();
    if (focused_) eventData.Use();
}

void TextInputField::OnDeselect(engine::BaseEventData&) {
    DeactivateInputField();
}

void TextInputField::OnDisable() {
    focused_ = false;
    Selectable::OnDisable();
}

void TextInputField::VisitFields(engine::FieldVisitor& visitor) {
    Selectable::VisitFields(visitor);
    visitor.Field("text", text_);
    visitor.Field("textComponent", textComponent_);
}

GLOAMWICK_CLASS(TextInputField, engine::Selectable, engine::ISubmitHandler, engine::IDeselectHandler) {}

} // namespace textkit
