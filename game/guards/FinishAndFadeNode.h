#pragma once
#include "kits/behaviour/DialogueTree.h"

namespace gloamwick {

// Ends a conversation after the level has checked its goal again, so that an objective finished in
// the conversation completes the level as it closes.
class FinishAndFadeNode final : public behaviour::DialogueNode {
  public:
    static constexpr const char* NodeName = "FinishAndFade";
    bool FinishStatus = true;

    behaviour::Status Execute(behaviour::DialogueTree& tree) override;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("FinishStatus", FinishStatus); }
    std::size_t maxNext() const override { return 0; }
};

} // namespace gloamwick
