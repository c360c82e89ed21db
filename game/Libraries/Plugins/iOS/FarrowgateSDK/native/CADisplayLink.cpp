/*
 * Ties a callback to the refreshes of a run loop. runLoop_ alone tells whether the link is active:
 * addToRunLoop sets it, invalidate clears it and fire checks it.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/CADisplayLink.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/RunLoop.h"

namespace gloamwick::farrowgate::native {

std::shared_ptr<CADisplayLink> CADisplayLink::displayLinkWithTarget(std::weak_ptr<void> target,
                                                                    std::function<void()> selector) {
    return std::make_shared<CADisplayLink>(std::move(target), std::move(selector));
}

void CADisplayLink::addToRunLoop(RunLoop& runLoop) {
    if (runLoop_ == &runLoop) return;
    // A link is in one loop at a time, so it leaves the old one first.
    invalidate();
    runLoop_ = &runLoop;
    runLoop.add(shared_from_this());
}

void CADisplayLink::invalidate() {
    RunLoop* loop = runLoop_;
    // Cleared before the removal, so a nested invalidate finds nothing to do and no member is
    // touched after the loop lets go of the link.
    runLoop_ = nullptr;
    if (loop != nullptr) loop->remove(*this);
}

void CADisplayLink::fire() {
    if (!isValid()) return;
    const std::shared_ptr<void> target = target_.lock();
    if (!target) {
        invalidate();
        return;
    }
    // Runs a copy, as the callback may release this link and with it selector_.
    const std::function<void()> selector = selector_;
    if (selector) selector();
}

} // namespace gloamwick::farrowgate::native
