#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/RunLoop.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/CADisplayLink.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/ViewAnimator.h"

#include <algorithm>

namespace gloamwick::farrowgate::native {

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

void RunLoop::tick(double seconds) {
    // A link may add or take out links while it fires; this tick serves the links present at its start.
    const std::vector<std::shared_ptr<CADisplayLink>> links = links_;
    for (const auto& link : links)
        link->fire();
    ViewAnimator::Advance(seconds);
}

void RunLoop::reset() {
    const std::vector<std::shared_ptr<CADisplayLink>> links = links_;
    for (const auto& link : links)
        link->invalidate();
    links_.clear();
    ViewAnimator::Reset();
}

void RunLoop::add(std::shared_ptr<CADisplayLink> link) {
    links_.push_back(std::move(link));
}

void RunLoop::remove(const CADisplayLink& link) {
    std::erase_if(links_, [&](const std::shared_ptr<CADisplayLink>& l) { return l.get() == &link; });
}

} // namespace gloamwick::farrowgate::native
