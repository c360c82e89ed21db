#pragma once
#include <memory>
#include <vector>

namespace gloamwick::farrowgate::native {

class CADisplayLink;

// The main run loop of the native layer. The game calls tick once per frame with the frame's time:
// every display link fires once, then the view animations move on by that time. Main thread only.
class RunLoop {
  public:
    static RunLoop& main();

    void tick(double seconds);

    int displayLinkCount() const { return static_cast<int>(links_.size()); }
    // Takes every display link out and drops the running animations (a fresh start of the native layer).
    void reset();

  private:
    friend class CADisplayLink;
    void add(std::shared_ptr<CADisplayLink> link);
    void remove(const CADisplayLink& link);

    std::vector<std::shared_ptr<CADisplayLink>> links_;
};

} // namespace gloamwick::farrowgate::native
