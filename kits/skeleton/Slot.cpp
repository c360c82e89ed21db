/*
 * A slot starts with its data's colour and reads its name through a pointer to that data, which
 * must outlive it.
 */
#include "kits/skeleton/Slot.h"

#include "kits/skeleton/SkeletonData.h"

namespace skeleton {

Slot::Slot(const SlotData& data, int index) : data_(&data), index_(index), color_(data.color) {}

const std::string& Slot::Name() const {
    return data_->name;
}

} // namespace skeleton
