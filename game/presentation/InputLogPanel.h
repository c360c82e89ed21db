#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "kits/text/TextInputField.h"
#include "kits/text/TextLabel.h"

#include <optional>
#include <string>

namespace gloamwick {

// A panel that logs each line the player submits in its input field, stamped with the local time, in
// a growing text inside a scroll view. The lines are the player's own text and show exactly as typed:
// the label interprets no markup. Only the latest lines are kept, so the text never grows without end.
class InputLogPanel : public engine::MonoBehaviour {
  public:
    static constexpr std::size_t MaxLines = 100;

    // Where the player types a line.
    engine::Ref<textkit::TextInputField> Input;
    // The growing log.
    engine::Ref<textkit::TextLabel> Output;
    // The view of the log.
    engine::Ref<engine::ScrollRect> Scroll;

    // Clears the input, appends "[hh:mm:ss] line" to the text (an empty line too) and drops the oldest
    // lines beyond MaxLines, focuses the input again for the next line and scrolls the view to the
    // bottom. A panel without an input or a scroll view just logs.
    void AddLine(const std::string& line);

    // While the panel is enabled, every line submitted in the input is logged.
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void Subscribe();
    void Unsubscribe();

    // The field the panel listens to, which may no longer be Input if the content swapped it.
    engine::Ref<textkit::TextInputField> subscribedTo_;
    std::optional<textkit::TextEvent::ListenerId> subscription_;
};

} // namespace gloamwick
