#pragma once
#include "engine/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "kits/text/TextLabel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace textkit {

// An event that hands its listeners the text of an input field. Listeners are called in the order they
// were added; one removed while the event runs is not called after that, one added then waits for the
// next time.
class TextEvent {
  public:
    using Listener = std::function<void(const std::string&)>;
    using ListenerId = std::uint64_t;

    // The id removes the listener again; ids are never reused.
    ListenerId AddListener(Listener listener);
    // Removing an id that is not (or no longer) subscribed does nothing.
    void RemoveListener(ListenerId id);
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Each listener gets its own copy of the text, so one that changes the field's text does not
    // change what the others are told.
    void Invoke(const std::string& text);

  private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

// The kit's single-line input field. It is a selectable: selecting it and pressing submit starts the
// editing; ActivateInputField does the same from code. While it is focused, typed text goes into it; the
// Enter key submits the line (the submit event, then the end-edit event, each with the text), and losing
// the selection ends the editing (the end-edit event only). The text is kept and shown exactly as typed:
// markup in it is plain text. The text label, when one is set, shows the text.
class TextInputField : public engine::Selectable,
                       public engine::ISubmitHandler,
                       public engine::IDeselectHandler {
  public:
    const std::string& text() const { return text_; }
    // Sets the text without raising any event.
    void SetText(std::string text);

    TextLabel* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(TextLabel* label);

    bool isFocused() const { return focused_; }
    // Focuses the field for typing and makes it the event system's selection, if there is one. An
    // inactive or non-interactable field stays as it was.
    void ActivateInputField();
    // Ends the editing without submitting; the end-edit event is raised when the field was focused.
    void DeactivateInputField();

    // The keyboard back end and tests type through these; each does nothing unless the field is
    // focused. TypeText appends the text; a line break in it is the Enter key and submits what comes
    // before it, and the rest goes on into the refocused field, if a listener refocused it. Other
    // control characters are dropped.
    void TypeText(std::string_view typed);
    // Removes the last character (a whole UTF-8 sequence).
    void Backspace();
    // The Enter key: the field loses focus, then the submit and end-edit events get the text.
    void Submit();

    TextEvent& onSubmit() { return onSubmit_; }
    TextEvent& onEndEdit() { return onEndEdit_; }

    // Pressing submit on the selected field starts the editing.
    void OnSubmit(engine::BaseEventData& eventData) override;
    void OnDeselect(engine::BaseEventData& eventData) override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void ShowText();

    std::string text_;
    engine::Ref<TextLabel> textComponent_;
    bool focused_ = false;
    TextEvent onSubmit_;
    TextEvent onEndEdit_;
};

} // namespace textkit
