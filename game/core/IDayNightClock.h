#pragma once

namespace gloamwick {

// The answer to "is it day?" for the core, which counts day and night completions. The day/night
// clock on the persistent object implements it.
class IDayNightClock {
  public:
    virtual ~IDayNightClock() = default;
    virtual bool IsDaytime() = 0;
};

} // namespace gloamwick
