#pragma once

namespace gloamwick {

// How the progress reaches the achievements: the platform services on the persistent object implement
// it (they live above the core).
class IAchievementReporter {
  public:
    virtual ~IAchievementReporter() = default;
    // A completed achievement; every caller reports progress 1.0. Repeats are reported again.
    virtual void ReportAchievement(int id, float progress) = 0;
    // Counted progress: `count` of `goal` for the counter `kind`, towards achievement `id`.
    virtual void ReportSteps(int kind, int count, int goal, int id) = 0;
};

} // namespace gloamwick
