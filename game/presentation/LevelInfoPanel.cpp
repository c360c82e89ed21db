/*
 * Reads the level's progress tracker and writes it into three rows, each through Mark for the
 * marker and Row for the text and graphic. Tracker finds and keeps the source, HasData decides
 * whether there is anything to show, and Refresh does nothing until it says yes. Nothing here
 * polls, so the rows keep their last state between calls of Refresh.
 */
#include "game/presentation/LevelInfoPanel.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "game/core/GameManager.h"
#include "game/gameplay/level/LevelProgressTracker.h"

#include <sstream>

namespace gloamwick {

GLOAMWICK_CLASS(LevelInfoPanel, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(Refresh);
}

namespace {

// Only the alpha changes; the marker keeps the red, green and blue it was given.
void Mark(engine::Graphic* mark, bool met) {
    if (mark == nullptr) return;
    engine::Color colour = mark->color();
    colour.a = met ? LevelInfoPanel::kMetAlpha : LevelInfoPanel::kUnmetAlpha;
    mark->SetColor(colour);
}

// A met row's text and graphic take the highlight; a row not met keeps what it has.
void Row(engine::Text* text, engine::Graphic* graphic, const std::string& value, bool met,
         engine::Color highlight) {
    if (text != nullptr) {
        text->SetText(value);
        if (met) text->SetColor(highlight);
    }
    if (graphic != nullptr && met) graphic->SetColor(highlight);
}

// The stream's default format drops needless zeros: 95.0f becomes "95" and 97.5f stays "97.5",
// where std::to_string would write "95.000000".
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

void LevelInfoPanel::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("CleanRow", CleanRow);
    v.Field("DeliveredText", DeliveredText);
    v.Field("ObjectivesText", ObjectivesText);
    v.Field("CleanText", CleanText);
    v.Field("DeliveredGraphic", DeliveredGraphic);
    v.Field("ObjectivesGraphic", ObjectivesGraphic);
    v.Field("CleanGraphic", CleanGraphic);
    v.Field("DeliveredMark", DeliveredMark);
    v.Field("ObjectivesMark", ObjectivesMark);
    v.Field("CleanMark", CleanMark);
    v.Field("HighlightColour", HighlightColour);
}

LevelProgressTracker* LevelInfoPanel::Tracker() {
    // A search that finds nothing is not remembered, so the next call looks again.
    if (!CachedTracker) CachedTracker = engine::Object::FindObjectOfType<LevelProgressTracker>();
    return CachedTracker.get();
}

// A level with no pixels to wipe, or without a tracker, has its clean row switched off. This is
// decided once, at the start.
void LevelInfoPanel::Start() {
    const LevelProgressTracker* tracker = Tracker();
    if (CleanRow) CleanRow->SetActive(tracker != nullptr && tracker->TotalPixels > 0);
}

// Also the gate for the level HUD's unforced panel changes, so tightening a condition here affects
// more than the rows. The tracker is tested first, as the later conditions read from it.
bool LevelInfoPanel::HasData() {
    const LevelProgressTracker* tracker = Tracker();
    return tracker != nullptr && tracker->RequiredDeliveries >= 1 && tracker->ObjectiveCount() >= 1 &&
           GameManager::Instance() != nullptr && !GameManager::IsBlockingMode();
}

void LevelInfoPanel::Refresh() {
    if (!HasData()) return;
    // Safe to dereference only because HasData has just found the tracker.
    const LevelProgressTracker& tracker = *Tracker();
    const int delivered = tracker.Delivered, required = tracker.RequiredDeliveries;
    // With 2 of 3 delivered the text is "2 / 3" and the marker gets alpha 0.15; at 3 of 3 it gets
    // alpha 1 and the row its highlight.
    Mark(DeliveredMark.get(), delivered == required);
    Row(DeliveredText.get(), DeliveredGraphic.get(),
        std::to_string(delivered) + kSeparator + std::to_string(required), delivered == required,
        HighlightColour);
    const int done = tracker.ObjectivesCollected(), count = tracker.ObjectiveCount();
    Mark(ObjectivesMark.get(), count == done);
    Row(ObjectivesText.get(), ObjectivesGraphic.get(),
        std::to_string(done) + kSeparator + std::to_string(count), count == done, HighlightColour);
    const int percent = tracker.CleanPercent();
    // Reaching the threshold is enough: against 95, a share of 95 is met and 94 is not. The whole
    // percent is compared as a float because the threshold may have a fraction.
    const bool clean = static_cast<float>(percent) >= tracker.Threshold;
    Mark(CleanMark.get(), clean);
    Row(CleanText.get(), CleanGraphic.get(), std::to_string(percent) + kSeparator + Number(tracker.Threshold),
        clean, HighlightColour);
}

} // namespace gloamwick
