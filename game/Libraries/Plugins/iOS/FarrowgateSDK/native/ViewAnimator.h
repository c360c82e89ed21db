#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/Rect.h"

#include <functional>

namespace gloamwick::farrowgate::native {

class UIView;

// The running view animations. UIView::animateWithDuration records the frame changes of its block
// here; the run loop advances them every tick by the frame time, moving each view's presentation
// frame from the old to the new frame with an ease-in-ease-out curve. Main thread only.
class ViewAnimator {
  public:
    static bool IsRecording();
    static void Begin();
    static void Record(UIView& view, Rect from, Rect to);
    static void Commit(double duration, std::function<void(bool finished)> completion);
    // The view's frame was set outside an animation: it stops animating at once.
    static void Forget(UIView& view);

    static void Advance(double seconds);
    static int Running();
    // Drops every running animation without running completions (a fresh start of the native layer).
    static void Reset();
};

} // namespace gloamwick::farrowgate::native
