#pragma once

namespace skeleton {

class Skeleton;

// A component that gives a skeleton (the skeleton animation, or any other that poses one).
class ISkeletonSource {
  public:
    virtual ~ISkeletonSource() = default;
    // nullptr before the component has been initialised.
    virtual Skeleton* skeleton() = 0;
};

} // namespace skeleton
