#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/Rect.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/Size.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIColor.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace gloamwick::farrowgate::native {

class UITapGestureRecognizer;

// A rectangle in the view hierarchy, kept as plain data (frame, visibility, colour, children); the
// engine's UI draws the hierarchy. A view owns its subviews; the superview link is weak. Main thread
// only.
class UIView : public std::enable_shared_from_this<UIView> {
  public:
    explicit UIView(Rect frame = {});
    virtual ~UIView();
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    Rect frame() const { return frame_; }
    // Inside an animation block the change is animated; otherwise it ends any animation of the frame.
    void setFrame(Rect frame);
    Rect bounds() const { return {0, 0, frame_.width, frame_.height}; }
    // The frame as it stands on screen right now: between the old and the new frame while an animation
    // runs, the frame otherwise.
    Rect presentationFrame() const { return presentation_ ? *presentation_ : frame_; }

    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    double alpha() const { return alpha_; }
    void setAlpha(double alpha) { alpha_ = alpha; }
    UIColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(UIColor colour) { backgroundColor_ = colour; }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips) { clipsToBounds_ = clips; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }

    // Moves the view here from any other superview, on top of the existing subviews. Adding the view
    // itself or one of its ancestors is refused (it would make the hierarchy a loop).
    void addSubview(const std::shared_ptr<UIView>& view);
    void removeFromSuperview();
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    std::shared_ptr<UIView> superview() const { return superview_.lock(); }

    void addGestureRecognizer(std::shared_ptr<UITapGestureRecognizer> recognizer);
    const std::vector<std::shared_ptr<UITapGestureRecognizer>>& gestureRecognizers() const {
        return recognizers_;
    }

    // The size the view would like within the given size; a plain view keeps its own.
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();

    // Frame accessors, each setter keeping the other frame values.
    double x() const { return frame_.x; }
    void setX(double value);
    double y() const { return frame_.y; }
    void setY(double value);
    double width() const { return frame_.width; }
    void setWidth(double value);
    double height() const { return frame_.height; }
    void setHeight(double value);
    double centerX() const { return frame_.x + frame_.width * 0.5; }
    void setCenterX(double value);
    double centerY() const { return frame_.y + frame_.height * 0.5; }
    void setCenterY(double value);
    double minX() const { return frame_.x; }
    void setMinX(double value) { setX(value); }
    double maxX() const { return frame_.maxX(); }
    void setMaxX(double value);
    double minY() const { return frame_.y; }
    void setMinY(double value) { setY(value); }
    double maxY() const { return frame_.maxY(); }
    void setMaxY(double value);

    // Frame changes made inside `animations` move from their old to their new value over `duration`
    // seconds of run-loop ticks; `completion` runs once they have arrived.
    static void animateWithDuration(double duration, const std::function<void()>& animations,
                                    std::function<void(bool finished)> completion);

  private:
    friend class ViewAnimator;

    Rect frame_;
    std::optional<Rect> presentation_;
    bool hidden_ = false;
    double alpha_ = 1.0;
    UIColor backgroundColor_ = UIColor::clearColor();
    bool clipsToBounds_ = false;
    bool userInteractionEnabled_ = true;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::weak_ptr<UIView> superview_;
    std::vector<std::shared_ptr<UITapGestureRecognizer>> recognizers_;
};

} // namespace gloamwick::farrowgate::native
