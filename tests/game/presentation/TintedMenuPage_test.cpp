// The tinted level-select pages outside the menu scene: how a locked entry is recoloured, and the
// extra level page in a build without extra scenes.
#include "tests/support/TestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/content/AssetFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ProgressRecord.h"
#include "game/presentation/TintedMenuPage.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

// Builds small menu pages by hand and checks which graphics change colour when an entry is locked.
// An entry is a root object with a list of excluded objects, and tinting it works through the
// graphics below the root. The first test applies the tint directly, without running a frame; the
// second lets the page start by itself. The game and level managers, with an empty progress
// record, are in place before any page is made.
class TintedMenuPageTest : public TestWorld {
  protected:
    TintedMenuPageTest() {
        engine::GameObject* persistent = Make("Persistent");
        persistent->AddComponent<GameManager>();
        persistent->AddComponent<LevelManager>()->Progress = std::make_unique<ProgressRecord>();
    }
    // Makes a coloured graphic of the given type, an image or a text, under the given parent. The
    // colour is set at once so that a test can tell afterwards whether the tint touched it.
    template <class T> T* Graphic(const char* name, engine::Transform* parent, engine::Color colour) {
        engine::GameObject* object = Make(name, parent);
        object->AddComponent<engine::RectTransform>();
        T* graphic = object->AddComponent<T>();
        graphic->SetColor(colour);
        return graphic;
    }
};

TEST_F(TintedMenuPageTest, ALockedEntryKeepsItsExcludedGraphicsAndHidesItsTexts) {
    engine::GameObject* page = Make("Page");
    auto* tinted = page->AddComponent<TintedMenuPage>();
    engine::GameObject* root = Make("Entry", page->transform());
    root->AddComponent<engine::RectTransform>();
    auto* frame = root->AddComponent<engine::Image>();
    frame->SetColor(engine::Color(0.8f, 0.2f, 0.1f, 0.5f));
    auto* name = Graphic<engine::Text>("Name", root->transform(), engine::Color(1, 1, 1, 1));
    auto* kept = Graphic<engine::Image>("Kept", root->transform(), engine::Color(0, 0, 1, 0.4f));
    auto* keptLabel = Graphic<engine::Text>("Kept Label", kept->transform(), engine::Color(0, 1, 0, 1));
    // Only the image is excluded, not the label below it. The label keeping its colour shows that
    // an exclusion covers everything beneath the object too.
    tinted->TintedEntries.push_back({root, {kept->gameObject()}});

    tinted->ApplyEntryTint(1); // past the entries: nothing
    EXPECT_FLOAT_EQ(frame->color().a, 0.5f);
    // With the settings as they start out, only alpha changes: an image becomes opaque, 0.5 to 1,
    // and a text becomes invisible, 1 to 0, each keeping its red, green and blue.
    tinted->ApplyEntryTint(0);
    EXPECT_EQ(frame->color(), engine::Color(0.8f, 0.2f, 0.1f, 1.0f)); // its own colour, opaque
    EXPECT_EQ(name->color(), engine::Color(1, 1, 1, 0));              // the text gone
    EXPECT_EQ(kept->color(), engine::Color(0, 0, 1, 0.4f));
    EXPECT_EQ(keptLabel->color(), engine::Color(0, 1, 0, 1));

    tinted->AlphaOnly = false; // the whole locked colour
    // With nothing excluded any more, the image and the label that were spared before must now
    // take the locked colours, one for graphics and one for texts.
    tinted->TintedEntries[0].Excluded.clear();
    tinted->ApplyEntryTint(0);
    EXPECT_EQ(kept->color(), tinted->LockedGraphicColour);
    EXPECT_EQ(keptLabel->color(), tinted->LockedTextColour);
}

TEST_F(TintedMenuPageTest, WithoutExtraScenesTheExtraPageHasNoPagesAndTintsNothing) {
    engine::GameObject* page = Make("Extras");
    page->AddComponent<engine::RectTransform>();
    auto* animator = page->AddComponent<engine::Animator>();
    // The state runs at speed 0, so its clip does not move on with time. The clip has an event at
    // its start and another at its end.
    animator->SetRuntimeAnimatorController(
        engine::AnimatorControllerLoader::Load(engine::AssetFile("animators/extras.controller", R"({
        "clips": [{"name": "Pages", "length": 1, "events": [{"time": 0, "function": "PageReached"},
                                                           {"time": 1, "function": "PageReached"}]}],
        "layers": [{"name": "Pages", "defaultState": "Pages",
                    "states": [{"name": "Pages", "clip": "Pages", "speed": 0}]}]
    })")));
    engine::GameObject* sliderObject = Make("Slider", page->transform());
    sliderObject->AddComponent<engine::RectTransform>();
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    slider->SetWholeNumbers(true);
    auto* extras = page->AddComponent<ExtraLevelPage>();
    // The animator is handed over, but the slider is not: the page has to find it among its
    // children.
    extras->Animator = animator;
    auto* frame = Graphic<engine::Image>("Entry", page->transform(), engine::Color(1, 1, 1, 0.5f));
    extras->TintedEntries.push_back({frame->gameObject(), {}});
    Step();
    // The slider's highest value is the index of the last page, and with no pages that is 0 − 1 =
    // −1.
    EXPECT_FLOAT_EQ(slider->maxValue(), -1.0f);
    // A locked entry would have been made opaque; 0.5 shows that the tint was never applied.
    EXPECT_FLOAT_EQ(frame->color().a, 0.5f);
    // An exception thrown while the page starts would appear in the log, so having no pages must
    // not lead to one.
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

} // namespace
} // namespace gloamwick::testing
