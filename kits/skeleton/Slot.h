#pragma once
#include "engine/math/Color.h"

#include <string>

namespace skeleton {

struct Attachment;
struct SlotData;

// One drawn part of a skeleton: which attachment it shows now and its colour.
class Slot {
  public:
    Slot(const SlotData& data, int index);

    const SlotData& Data() const { return *data_; }
    const std::string& Name() const;
    int index() const { return index_; }

    engine::Color color() const { return color_; }
    void SetColor(engine::Color color) { color_ = color; }
    // The attachment shown, found in the skeleton's skin (or the default skin); nullptr for none.
    const Attachment* attachment() const { return attachment_; }
    const std::string& attachmentName() const { return attachmentName_; }

  private:
    friend class Skeleton;
    const SlotData* data_;
    int index_;
    engine::Color color_;
    std::string attachmentName_;
    const Attachment* attachment_ = nullptr;
};

} // namespace skeleton
