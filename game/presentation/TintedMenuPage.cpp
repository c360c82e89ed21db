/*
 * Builds menu pages whose locked entries are recoloured, one for the extra levels and one for the
 * looks. Both tint the locked entries and size the slider in InitPages, then show a starting page:
 * the level just left, or the look in use. Opening a page clears its "new" flag, which the badge
 * reads at the next highlight. Choosing a look writes it to the settings, waits until they are
 * ready, and then goes back to whichever page opened this one.
 */
#include "game/presentation/TintedMenuPage.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelProgress.h"
#include "game/core/ProgressRecord.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneLoader.h"
#include "game/core/Settings.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/EntryMenuPage.h"
#include "game/presentation/SoundEmitter.h"
#include "kits/tween/Shortcuts.h"

#include <algorithm>

namespace gloamwick {

namespace {

// The active graphics of `object` and of its active children, depth first.
void CollectGraphics(engine::GameObject& object, std::vector<engine::Graphic*>& into) {
    // Ends the whole branch, so a graphic that is hidden now keeps its colour and appears untinted
    // if it is activated later.
    if (!object.activeInHierarchy()) return;
    for (engine::Graphic* graphic : object.GetComponents<engine::Graphic>())
        if (graphic->isActiveAndEnabled()) into.push_back(graphic);
    for (int i = 0; i < object.transform()->childCount(); ++i)
        CollectGraphics(*object.transform()->GetChild(i)->gameObject(), into);
}

MenuPages& Registry() {
    return *engine::Ref<MenuPages>(MenuPages::Instance());
}

MainMenu& TheMainMenu() {
    // The cast is to a reference, so a main menu page of another type throws std::bad_cast.
    return dynamic_cast<MainMenu&>(*engine::Ref<MenuPage>(Registry().MainMenuPage));
}

} // namespace

std::vector<engine::Graphic*> TintedEntry::GetExcludedGraphics() const {
    std::vector<engine::Graphic*> graphics;
    // Each excluded object stands for its active subtree too; empty slots are skipped.
    for (const engine::Ref<engine::GameObject>& object : Excluded)
        if (object) CollectGraphics(*object, graphics);
    return graphics;
}

void TintedEntry::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("Root", Root);
    visitor.Field("Excluded", Excluded);
}

// Gathers the graphics under the entry's root, leaves out the excluded ones, and sets the locked
// colour on the rest. Colours are replaced and not multiplied, so with the same settings a second
// call changes nothing. The former colours are not stored, so the tint cannot be taken back here.
void TintedMenuPage::ApplyEntryTint(int index) {
    // There may be fewer tinted entries than pages; a page without one stays as it is.
    if (index < 0 || static_cast<std::size_t>(index) >= TintedEntries.size()) return;
    const TintedEntry& entry = TintedEntries[static_cast<std::size_t>(index)];
    std::vector<engine::Graphic*> graphics;
    CollectGraphics(*engine::Ref<engine::GameObject>(entry.Root), graphics);
    const std::vector<engine::Graphic*> excluded =
        entry.Excluded.empty() ? std::vector<engine::Graphic*>{} : entry.GetExcludedGraphics();
    for (engine::Graphic* graphic : graphics) {
        if (std::find(excluded.begin(), excluded.end(), graphic) != excluded.end()) continue;
        const bool text = dynamic_cast<engine::Text*>(graphic) != nullptr;
        engine::Color colour = text ? LockedTextColour : LockedGraphicColour;
        // Keeps the graphic's own hue and takes just the alpha: (1, 0.5, 0, 1) with a locked alpha
        // of 0.4 becomes (1, 0.5, 0, 0.4).
        if (AlphaOnly) {
            const engine::Color own = graphic->color();
            colour = engine::Color(own.r, own.g, own.b, colour.a);
        }
        graphic->SetColor(colour);
    }
}

void TintedMenuPage::VisitFields(engine::FieldVisitor& visitor) {
    PagePopup::VisitFields(visitor);
    visitor.Field("TintedEntries", TintedEntries);
    visitor.Field("LockedGraphicColour", LockedGraphicColour);
    visitor.Field("LockedTextColour", LockedTextColour);
    visitor.Field("AlphaOnly", AlphaOnly);
}

// ---- the extra levels ------------------------------------------------------------------------------

int ExtraLevelPage::LevelOfPage() const {
    // Extra levels follow the story levels, so page 0 is level LevelCount and page 2 is LevelCount
    // + 2.
    return SceneIndex::LevelCount + static_cast<int>(CurrentPage);
}

void ExtraLevelPage::InitPages() {
    TintedMenuPage::InitPages();
    const ProgressRecord& progress = Progress();
    const int count = SceneIndex::ExtraSceneCount();
    for (int i = 0; i < count; ++i) {
        const int level = SceneIndex::LevelCount + i;
        // A locked level gets the tint and its badge is left untouched.
        if (!progress.IsLevelUnlocked(level)) {
            ApplyEntryTint(i);
            continue;
        }
        const PageEntryRecord& record =
            *engine::Ref<PageEntryRecord>(PageRecords.at(static_cast<std::size_t>(i)));
        if (record.Badge)
            record.Badge->gameObject()->SetActive(
                progress.Levels[static_cast<std::size_t>(ProgressRecord::ClampToGameplayEntries(level))]
                    .CleanMark == LevelProgress::FullCleanMark);
    }
    engine::Slider& slider = *engine::Ref<engine::Slider>(PageSlider);
    // Locked levels keep their pages, so the slider covers all of them: 3 extra scenes give a
    // maximum of 2.
    slider.SetRange(slider.minValue(), static_cast<float>(count - 1));
    if (const SceneLoader* loader = GameManager::SceneLoader()) {
        const int previous = loader->PreviousScene;
        // Scenes are numbered one above levels, so scene LevelCount + 3 is level LevelCount + 2
        // and opens page 2.
        if (previous >= SceneIndex::LevelCount + 1 && previous <= SceneIndex::LastLevel())
            SetSliderQuietly(static_cast<float>(previous - SceneIndex::LevelCount - 1));
    }
    ShowPage(static_cast<int>(slider.value()));
}

void ExtraLevelPage::Open() {
    PagePopup::Open();
    // Seeing the page is enough to clear the flag, whether or not the new level is the one shown.
    Progress().NewLevelUnlocked = false;
    FadeLockedOverlay(!Progress().IsLevelUnlocked(LevelOfPage()));
}

void ExtraLevelPage::Highlight() {
    PagePopup::Highlight();
    engine::Ref<engine::GameObject>(NewBadge)->SetActive(Progress().NewLevelUnlocked);
}

void ExtraLevelPage::Choose() {
    const int level = LevelOfPage();
    if (!Progress().IsLevelUnlocked(level)) return;
    // From here CurrentPage holds a level number instead of a page. LevelOfPage would now add
    // LevelCount a second time, which is why the level is worked out and tested beforehand.
    CurrentPage = static_cast<float>(level);
    Choosing = true;
    StartChosenLevel();
}

void ExtraLevelPage::Back() {
    BackClosingResults();
}

void ExtraLevelPage::OpenLevelResults() {
    const int level = LevelOfPage();
    if (!Progress().IsLevelUnlocked(level)) return;
    // The results take the scene number, one above the level, but the plain page index beside it.
    OpenResultsFor(level + 1, static_cast<int>(CurrentPage));
}

void ExtraLevelPage::SwitchToPage5() {
    SwitchToPage5From(1);
}

void ExtraLevelPage::SwitchToPage1() {
    SwitchToPage1Now();
}

void ExtraLevelPage::VisitFields(engine::FieldVisitor& visitor) {
    TintedMenuPage::VisitFields(visitor);
    visitor.Field("NewBadge", NewBadge);
}

// ---- the looks ----------------------------------------------------------------------------------

void VariantSelectPage::InitPages() {
    TintedMenuPage::InitPages();
    const ProgressRecord& progress = Progress();
    for (int i = 0; i < ProgressRecord::ItemCount; ++i)
        if (!progress.GetFlag(i)) ApplyEntryTint(i);
    engine::Slider& slider = *engine::Ref<engine::Slider>(PageSlider);
    slider.SetRange(slider.minValue(), static_cast<float>(ProgressRecord::ItemCount - 1));
    ShowCurrentVariant();
}

void VariantSelectPage::ShowCurrentVariant() {
    const int look = engine::Ref<Settings>(GameManager::Settings())->Current.SelectedItem;
    // A stored look outside the pages shows the nearest one.
    SetSliderQuietly(static_cast<float>(look));
    // Taken from the slider and not from the stored look, because the slider may have moved the
    // value into its range.
    ShowPage(static_cast<int>(engine::Ref<engine::Slider>(PageSlider)->value()));
}

void VariantSelectPage::Open() {
    PagePopup::Open();
    Progress().NewItemUnlocked = false;
    // Comes before the overlay, which depends on the current page.
    ShowCurrentVariant();
    FadeLockedOverlay(!Progress().GetFlag(static_cast<int>(CurrentPage)));
}

void VariantSelectPage::Highlight() {
    PagePopup::Highlight();
    engine::Ref<engine::GameObject>(NewBadge)->SetActive(Progress().NewItemUnlocked);
}

void VariantSelectPage::Choose() {
    const int look = static_cast<int>(CurrentPage);
    // A locked look can be paged to but not chosen: no sound, no change of settings, and the page
    // stays open.
    if (!Progress().GetFlag(look)) return;
    if (ChooseSound)
        if (AudioManager* audio = GameManager::AudioManager()) audio->Play(ChooseSound.get(), true, 0.0f);
    RaiseChoiceNoise();
    Settings& settings = *engine::Ref<Settings>(GameManager::Settings());
    // The choice goes into Pending first and is applied from there; ReturnRoutine then watches
    // Current.
    settings.Pending.SelectedItem = look;
    settings.ApplyPending(false);
    // Choosing again during the wait restarts it, so the page does not return twice.
    StopAllCoroutines();
    StartCoroutine(ReturnRoutine());
}

engine::Coroutine VariantSelectPage::ReturnRoutine() {
    co_await engine::WaitForSeconds(kReturnWait);
    // After the fixed wait, checks once per frame and holds the page open until the settings are
    // ready.
    while (!engine::Ref<Settings>(GameManager::Settings())->Current.IsReady())
        co_await engine::WaitForEndOfFrame();
    ReturnToOpener(false);
}

// Picks the way out by the opener held in DefaultPage. The main menu is the one case where going
// back and having chosen differ; page 4 gets the menu's entry 1 selected, and every other opener
// leads to page 3 with entry 0.
void VariantSelectPage::ReturnToOpener(bool viaBack) {
    MenuPages& registry = Registry();
    if (DefaultPage.get() == registry.MainMenuPage.get()) {
        if (viaBack) {
            PagePopup::Back();
        } else {
            OpenDefaultPage();
            // After a choice, the main menu is sent on to its own default page as well, where
            // going back would stop at the menu.
            TheMainMenu().OpenDefaultPage();
        }
        return;
    }
    if (DefaultPage.get() == registry.Page4.get()) {
        SwitchTo(registry.Page4.get(), false);
        TheMainMenu().SelectEntry1(0);
        return;
    }
    SwitchTo(registry.Page3.get(), false);
    TheMainMenu().SelectEntry0(0);
}

void VariantSelectPage::Back() {
    engine::Debug::Log(gameObject()->name() + " back");
    ReturnToOpener(true);
}

void VariantSelectPage::VisitFields(engine::FieldVisitor& visitor) {
    TintedMenuPage::VisitFields(visitor);
    visitor.Field("NewBadge", NewBadge);
}

GLOAMWICK_CLASS(TintedMenuPage, PagePopup) {}
GLOAMWICK_CLASS(ExtraLevelPage, TintedMenuPage) {
    GLOAMWICK_METHOD(OpenLevelResults);
    GLOAMWICK_METHOD(SwitchToPage5);
    GLOAMWICK_METHOD(SwitchToPage1);
    GLOAMWICK_METHOD(RunLeftTriggerAction);
}
GLOAMWICK_CLASS(VariantSelectPage, TintedMenuPage) {
    GLOAMWICK_METHOD(ShowCurrentVariant);
}

} // namespace gloamwick
