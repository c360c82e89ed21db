#pragma once
#include <cstddef>
#include <vector>

namespace gloamwick::soundgen {

// A mono sound being made: samples at a fixed rate that the synth adds its voices into.
class SoundBuffer {
  public:
    SoundBuffer(int rate, double seconds);

    int rate() const { return rate_; }
    std::size_t size() const { return samples_.size(); }
    const std::vector<float>& samples() const { return samples_; }

    // Adds `value` at sample `index`; indices past the end are dropped, or wrap round for a loop so
    // that a note ringing over the end of a music loop sounds at its start.
    void Add(std::size_t index, float value, bool wrap = false);
    // Scales the whole sound so that its loudest sample is `peak`.
    void Normalise(float peak);

  private:
    int rate_;
    std::vector<float> samples_;
};

} // namespace gloamwick::soundgen
