#pragma once
#include <functional>
#include <memory>

namespace gloamwick::farrowgate::native {

class UIGestureRecognizerDelegate;
class UIView;

// Calls its action when its view is tapped. The action is the target and selector in one; it should
// hold its target weakly, since the recognizer belongs to a view the target may own.
class UITapGestureRecognizer {
  public:
    using Action = std::function<void(UITapGestureRecognizer& sender)>;

    explicit UITapGestureRecognizer(Action action) : action_(std::move(action)) {}

    std::weak_ptr<UIGestureRecognizerDelegate> delegate;

    std::shared_ptr<UIView> view() const { return view_.lock(); }

    // A tap was recognised on the view (the engine's UI input calls this; so do tests). Nothing happens
    // when the view is gone, hidden or does not take touches.
    void recognize();

  private:
    friend class UIView;
    void attach(std::weak_ptr<UIView> view) { view_ = std::move(view); }

    Action action_;
    std::weak_ptr<UIView> view_;
};

} // namespace gloamwick::farrowgate::native
