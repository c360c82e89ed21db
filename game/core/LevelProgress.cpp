/*
 * Files one level's best results by game mode and decides whether a new one beats the old.
 */
#include "game/core/LevelProgress.h"

#include "game/core/GameMode.h"

#include <algorithm>

namespace gloamwick {

namespace {
// Mode 1 gives slot 0 and mode 20 slot 19; mode 0 would give -1 and lands in slot 0 too.
int ModeSlot(int mode) {
    return std::clamp(mode - 1, 0, LevelProgress::ModeCount - 1);
}
} // namespace

int LevelProgress::ResultKind(int mode) {
    return GameMode::IsDelivery(mode) ? 2 : 1;
}

int LevelProgress::GetResult(int mode) const {
    return Results[ModeSlot(mode)];
}

bool LevelProgress::RecordResult(int mode, int value) {
    std::int32_t& stored = Results[ModeSlot(mode)];
    // A stored -1 skips the comparison, since no time could beat it. With 90 stored, a time of 80
    // replaces it; 90 or 95 is refused.
    if (stored >= 0) {
        const bool lowerIsBetter = ResultKind(mode) == 1;
        if (lowerIsBetter ? value >= stored : stored >= value) return false;
    }
    stored = value;
    return true;
}

void LevelProgress::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("Unlocked", Unlocked);
    visitor.Field("CleanMark", CleanMark);
    visitor.Field("Completed", Completed);
    visitor.Field("Results", Results);
}

} // namespace gloamwick
