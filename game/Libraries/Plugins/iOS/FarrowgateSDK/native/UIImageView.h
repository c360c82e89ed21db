#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIImage.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIView.h"

#include <memory>

namespace gloamwick::farrowgate::native {

// How a picture fills its image view.
enum class UIViewContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill };

// A view that shows a picture. Image views do not take touches unless told to.
class UIImageView : public UIView {
  public:
    explicit UIImageView(std::shared_ptr<const UIImage> image = nullptr, Rect frame = {});

    std::shared_ptr<const UIImage> image() const { return image_; }
    void setImage(std::shared_ptr<const UIImage> image) { image_ = std::move(image); }
    UIViewContentMode contentMode() const { return contentMode_; }
    void setContentMode(UIViewContentMode mode) { contentMode_ = mode; }

  private:
    std::shared_ptr<const UIImage> image_;
    UIViewContentMode contentMode_ = UIViewContentMode::ScaleToFill;
};

} // namespace gloamwick::farrowgate::native
