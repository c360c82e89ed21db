#pragma once
#include <functional>
#include <memory>

namespace gloamwick::farrowgate::native {

class RunLoop;

// Calls its target once per screen refresh while it is in a run loop. The target is held weakly:
// when it is gone the link takes itself out of the run loop.
class CADisplayLink : public std::enable_shared_from_this<CADisplayLink> {
  public:
    static std::shared_ptr<CADisplayLink> displayLinkWithTarget(std::weak_ptr<void> target,
                                                                std::function<void()> selector);

    // Common modes are the only mode of this run loop, so the link also runs while touches are tracked.
    void addToRunLoop(RunLoop& runLoop);
    void invalidate();
    bool isValid() const { return runLoop_ != nullptr; }

    // One refresh: the run loop calls this.
    void fire();

    CADisplayLink(std::weak_ptr<void> target, std::function<void()> selector)
        : target_(std::move(target)), selector_(std::move(selector)) {}

  private:
    std::weak_ptr<void> target_;
    std::function<void()> selector_;
    RunLoop* runLoop_ = nullptr;
};

} // namespace gloamwick::farrowgate::native
