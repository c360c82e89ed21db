/*
 * Start turns the device language name into a set number, the number into a sprite list, and then
 * pairs list and targets by index. The log table kChoices and the nine Set fields are tied
 * together only by that number. Where list and targets do not fit each other the problem is logged
 * and the remaining images are still filled.
 */
#include "game/localisation/LocalizedImages.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/ui/Image.h"
#include "game/localisation/DeviceLanguageNames.h"

#include <array>
#include <cstddef>
#include <string>

namespace gloamwick {

GLOAMWICK_CLASS(LocalizedImages, engine::MonoBehaviour) {}

namespace {

// The set is numbered from 1, as Set expects it. The line is the whole log message, except for
// German, where the device language name is added to it.
struct Choice {
    int set;
    std::string_view line;
};

// By device language number (DeviceLanguageNames.h); entry 0 is every other name.
constexpr std::array<Choice, 11> kChoices = {{
    {1, "LocalizedImages: no images for this device language; showing the English ones"},
    {1, "LocalizedImages: English images"},
    {2, "LocalizedImages: German images for "},
    {9, "LocalizedImages: Simplified Chinese images"},
    {9, "LocalizedImages: Simplified Chinese images"},
    {3, "LocalizedImages: French images"},
    {4, "LocalizedImages: Spanish images"},
    {5, "LocalizedImages: Russian images"},
    {6, "LocalizedImages: Portuguese images"},
    {7, "LocalizedImages: Polish images"},
    {8, "LocalizedImages: Traditional Chinese images"},
}};

} // namespace

// The table ends at number 10, so number 11 falls back to entry 0 and set 1. Numbers 3 and 4 both
// lead to set 9, and 10 leads to set 8: the set numbers do not follow the order of the table.
int LocalizedImages::SetNumberFor(std::string_view deviceLanguage) {
    int number = DeviceLanguageNumber(deviceLanguage);
    if (number >= static_cast<int>(kChoices.size())) number = 0; // a name only the level pictures know
    const Choice& choice = kChoices[static_cast<std::size_t>(number)];
    // Entry 2's line ends in "for " and needs the name after it.
    if (number == 2)
        engine::Debug::Log(std::string(choice.line) + std::string(deviceLanguage));
    else
        engine::Debug::Log(choice.line);
    return choice.set;
}

// A number outside 1 to 9 answers the first set. The reference is to a field of this component and
// is valid only as long as the component is.
const LocalizedImages::SpriteSet& LocalizedImages::Set(int number) const {
    const std::array<const SpriteSet*, SetCount> sets = {&Set1, &Set2, &Set3, &Set4, &Set5,
                                                         &Set6, &Set7, &Set8, &Set9};
    if (number < 1 || number > SetCount) return Set1;
    return *sets[static_cast<std::size_t>(number - 1)];
}

void LocalizedImages::Start() {
    const int number = SetNumberFor(DeviceLanguageName());
    const SpriteSet& set = Set(number);
    // A sprite beyond the last target has nowhere to go: the content has lost a target.
    for (std::size_t i = Targets.size(); i < set.size(); ++i) {
        // Empty entries past the last target lose nothing. A set of 31 entries with 28 targets is
        // reported only if entry 28, 29 or 30 holds a sprite.
        if (!set[i]) continue;
        engine::Debug::LogError("LocalizedImages on " + name() + ": set " + std::to_string(number) +
                                " has a sprite " + std::to_string(i) + " but there are only " +
                                std::to_string(Targets.size()) + " targets");
        // The first such sprite is enough to report; the rest would repeat the same message.
        break;
    }
    // Runs to the shorter of the two lists, so neither is read past its end.
    for (std::size_t i = 0; i < set.size() && i < Targets.size(); ++i) {
        engine::GameObject* target = Targets[i].get();
        engine::Image* image = target != nullptr ? target->GetComponent<engine::Image>() : nullptr;
        // Reached both for an unset target and for an object without an Image; the loop goes on so
        // that one bad target does not stop those after it.
        if (image == nullptr) {
            engine::Debug::LogError("LocalizedImages on " + name() + ": target " + std::to_string(i) +
                                    " has no UI Image");
            continue;
        }
        image->SetSprite(set[i]);
    }
}

void LocalizedImages::VisitFields(engine::FieldVisitor& visitor) {
    MonoBehaviour::VisitFields(visitor);
    visitor.Field("Targets", Targets);
    visitor.Field("Set1", Set1);
    visitor.Field("Set2", Set2);
    visitor.Field("Set3", Set3);
    visitor.Field("Set4", Set4);
    visitor.Field("Set5", Set5);
    visitor.Field("Set6", Set6);
    visitor.Field("Set7", Set7);
    visitor.Field("Set8", Set8);
    visitor.Field("Set9", Set9);
}

} // namespace gloamwick
