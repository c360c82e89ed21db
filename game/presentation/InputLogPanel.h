#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "kits/text/TextLabel.h"

#include <string>

namespace gloamwick {

// A panel that logs each line the player submits, stamped with the local time, in a growing text. The
// lines are the player's own text and show exactly as typed: the label interprets no markup. Only the
// latest lines are kept, so the text never grows without end.
class InputLogPanel : public engine::MonoBehaviour {
  public:
    static constexpr std::size_t MaxLines = 100;

    // The growing log.
    engine::Ref<textkit::TextLabel> Output;

    // Appends "[hh:mm:ss] line" to the text (an empty line too) and drops the oldest lines beyond
    // MaxLines.
    void AddLine(const std::string& line);

    void VisitFields(engine::FieldVisitor& visitor) override;
};

} // namespace gloamwick
