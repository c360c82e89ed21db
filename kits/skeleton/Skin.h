#pragma once
#include "kits/skeleton/Attachment.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace skeleton {

// A set of attachments by (slot, attachment name): a character's look. Switching skins swaps the
// pictures its slots show without changing its animations.
class Skin {
  public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void AddAttachment(int slotIndex, Attachment attachment);
    // nullptr when the skin has none of that name for the slot.
    const Attachment* GetAttachment(int slotIndex, std::string_view name) const;
    const std::map<std::pair<int, std::string>, Attachment, std::less<>>& attachments() const {
        return attachments_;
    }

  private:
    std::string name_;
    std::map<std::pair<int, std::string>, Attachment, std::less<>> attachments_;
};

} // namespace skeleton
