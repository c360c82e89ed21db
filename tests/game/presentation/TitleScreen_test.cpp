// The title of the first scene: it loads the saved progress and the options, then leaves for the
// menus; options still pending are confirmed first; once gone it no longer listens.
#include "tests/game/core/SaveTestWorld.h"

#include "game/localisation/Localization.h"
#include "game/presentation/TitleScreen.h"

using namespace gloamwick;

namespace {

int dataLoadedRaises = 0;
int languageChanges = 0;
void CountDataLoaded() {
    ++dataLoadedRaises;
}
void CountLanguageChange() {
    ++languageChanges;
}

class Title : public gloamwick::testing::SaveWorld {
  protected:
    Title()
        : SaveWorld([](engine::GameObject&) {
              engine::GameObject* title = engine::GameObject::Create("Title");
              auto* screen = title->AddComponent<TitleScreen>();
              engine::GameObject* label = engine::GameObject::Create("Label", title->transform());
              screen->Label = label->AddComponent<textkit::TextLabel>();
              screen->LabelTextId = UiTextKey::ResultsLoading;
              engine::GameObject* marker = engine::GameObject::Create("Marker", title->transform());
              marker->SetActive(false);
              screen->Marker = marker;
              GameEvents::add_DataLoaded(&CountDataLoaded);
          }) {
        // The texts read the language of the current options.
        previous_ = Localization::SetLanguageSource([] { return Options().Current.Language; });
        dataLoadedRaises = 0;
    }
    ~Title() override { Localization::SetLanguageSource(previous_); }

    static TitleScreen* Screen() { return engine::Object::FindObjectOfType<TitleScreen>(); }
    bool SettleAt(int index, int frames = 30) {
        for (int i = 0; i < frames; ++i) {
            if (engine::SceneManager::GetActiveScene().buildIndex() == index) return true;
            Step();
        }
        return engine::SceneManager::GetActiveScene().buildIndex() == index;
    }

    Localization::LanguageSource previous_;
};

} // namespace

TEST_F(Title, ANewPlayerGoesFromTheTitleToTheMenusOnceTheDataIsLoaded) {
    engine::SceneManager::LoadSceneImmediate(0);
    TitleScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(dataLoadedRaises, 0);
    // The loading text shows before the options are there, in the language of the options' defaults.
    const std::string loadingText = Localization::GetText(UiTextKey::ResultsLoading);
    Step(); // the title starts
    EXPECT_EQ(dataLoadedRaises, 1);
    EXPECT_TRUE(Levels().Ready);
    EXPECT_EQ(screen->Label->text(), loadingText);
    EXPECT_TRUE(screen->Marker->activeSelf());
    EXPECT_EQ(Audio().music, 1.0f);
    EXPECT_EQ(Stored(), "") << "nothing pending: nothing saved";
    ASSERT_TRUE(SettleAt(kEnding));

    // The title is gone with its scene: a later announcement of the data reaches nothing of it.
    Step();
    GameEvents::RaiseDataLoaded();
    Step(5);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), kEnding);
    EXPECT_EQ(GameManager::SceneLoader()->TargetScene, kEnding);
}

TEST_F(Title, OptionsStillPendingAreConfirmedBeforeTheMenusLoad) {
    engine::SceneManager::LoadSceneImmediate(0);
    Step();
    languageChanges = 0;
    GameEvents::add_LanguageChanged(&CountLanguageChange);
    Options().Pending.SelectedItem = 2;
    Screen()->ContinueNow();
    EXPECT_EQ(Options().Current.SelectedItem, 2);
    EXPECT_NE(Stored().find("\"SelectedItem\":2"), std::string::npos);
    EXPECT_EQ(languageChanges, 0);
    EXPECT_TRUE(SettleAt(kEnding));
}
