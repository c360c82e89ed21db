/*
 * Keeps the view tree and the frames consistent. Every frame setter ends in setFrame, which
 * reports the change to ViewAnimator during an animation block, and adding a view first takes it
 * out of its old parent. Parent links come from weak_from_this, so a view must be owned by a
 * shared_ptr before it gets subviews or recognizers.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIView.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UITapGestureRecognizer.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/ViewAnimator.h"

#include <algorithm>

namespace gloamwick::farrowgate::native {

UIView::UIView(Rect frame) : frame_(frame) {}

UIView::~UIView() {
    // Subviews that are also held elsewhere outlive this view, so they must not keep a link to it.
    for (auto& view : subviews_)
        view->superview_.reset();
}

void UIView::setFrame(Rect frame) {
    if (ViewAnimator::IsRecording()) {
        // Starts from the frame on screen, so a view caught halfway does not jump; frame_ itself
        // takes the final value at once.
        ViewAnimator::Record(*this, presentationFrame(), frame);
    } else if (presentation_) {
        ViewAnimator::Forget(*this);
    }
    frame_ = frame;
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
    if (!view) return;
    for (const UIView* ancestor = this; ancestor != nullptr; ancestor = ancestor->superview_.lock().get()) {
        if (ancestor == view.get()) return;
    }
    // The reference may point into the old parent's subviews_, where the removal below erases the
    // entry.
    const std::shared_ptr<UIView> keep = view;
    keep->removeFromSuperview();
    keep->superview_ = weak_from_this();
    subviews_.push_back(keep);
}

void UIView::removeFromSuperview() {
    const std::shared_ptr<UIView> parent = superview_.lock();
    superview_.reset();
    if (!parent) return;
    auto& siblings = parent->subviews_;
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [this](const std::shared_ptr<UIView>& v) { return v.get() == this; });
    if (found == siblings.end()) return;
    // The parent may hold the last reference; let it go only after the erase has finished.
    const std::shared_ptr<UIView> last = *found;
    siblings.erase(found);
}

void UIView::addGestureRecognizer(std::shared_ptr<UITapGestureRecognizer> recognizer) {
    if (!recognizer) return;
    recognizer->attach(weak_from_this());
    recognizers_.push_back(std::move(recognizer));
}

Size UIView::sizeThatFits(Size) const {
    return {frame_.width, frame_.height};
}

void UIView::sizeToFit() {
    const Size fitted = sizeThatFits({frame_.width, frame_.height});
    setFrame({frame_.x, frame_.y, fitted.width, fitted.height});
}

void UIView::setX(double value) {
    setFrame({value, frame_.y, frame_.width, frame_.height});
}
void UIView::setY(double value) {
    setFrame({frame_.x, value, frame_.width, frame_.height});
}
void UIView::setWidth(double value) {
    setFrame({frame_.x, frame_.y, value, frame_.height});
}
void UIView::setHeight(double value) {
    setFrame({frame_.x, frame_.y, frame_.width, value});
}
// Uses the current width, so set that first: width 100 and centre 200 give x 150.
void UIView::setCenterX(double value) {
    setX(value - frame_.width * 0.5);
}
void UIView::setCenterY(double value) {
    setY(value - frame_.height * 0.5);
}
void UIView::setMaxX(double value) {
    setX(value - frame_.width);
}
void UIView::setMaxY(double value) {
    setY(value - frame_.height);
}

void UIView::animateWithDuration(double duration, const std::function<void()>& animations,
                                 std::function<void(bool finished)> completion) {
    // The block runs right here, between Begin and Commit, so that its setFrame calls are
    // recorded.
    ViewAnimator::Begin();
    if (animations) animations();
    ViewAnimator::Commit(duration, std::move(completion));
}

} // namespace gloamwick::farrowgate::native
