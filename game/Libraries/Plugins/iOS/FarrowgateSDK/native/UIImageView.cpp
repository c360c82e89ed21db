/*
 * Builds an image view around a shared picture and turns touches off, which a plain view has on.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIImageView.h"

namespace gloamwick::farrowgate::native {

UIImageView::UIImageView(std::shared_ptr<const UIImage> image, Rect frame)
    : UIView(frame), image_(std::move(image)) {
    setUserInteractionEnabled(false);
}

} // namespace gloamwick::farrowgate::native
