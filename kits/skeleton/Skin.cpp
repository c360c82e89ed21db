/*
 * Stores attachments under their slot index and name and finds them again by the same pair.
 */
#include "kits/skeleton/Skin.h"

namespace skeleton {

void Skin::AddAttachment(int slotIndex, Attachment attachment) {
    // Copied first, because the attachment is moved from in the next call.
    std::string key = attachment.name;
    // An attachment already stored for this slot and name is replaced.
    attachments_.insert_or_assign({slotIndex, std::move(key)}, std::move(attachment));
}

const Attachment* Skin::GetAttachment(int slotIndex, std::string_view name) const {
    auto it = attachments_.find(std::pair<int, std::string>(slotIndex, std::string(name)));
    return it != attachments_.end() ? &it->second : nullptr;
}

} // namespace skeleton
