#pragma once
// The persistent object with the game's controller and the localisation service, and a current
// settings record reduced to what the localisation reads of it: the language number.
#include "tests/support/TestWorld.h"

#include "engine/ProjectSettings.h"
#include "engine/content/Application.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "game/core/GameManager.h"
#include "game/localisation/Language.h"
#include "game/localisation/Localization.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace gloamwick::testing {

class LocalisationTestWorld : public TestWorld {
  protected:
    LocalisationTestWorld() {
        engine::ProjectSettings::Reset();
        previousSource_ = Localization::SetLanguageSource([this] { return language; });
        services = Make("Services");
        services->AddComponent<GameManager>();
        localization = services->AddComponent<Localization>();
    }

    ~LocalisationTestWorld() override {
        Localization::SetLanguageSource(previousSource_);
        engine::Application::SetSystemLanguage(std::nullopt);
        engine::ContentFolder::SetRoot(previousContent_);
        engine::ProjectSettings::Reset();
    }

    void SetLanguage(Language value) { language = static_cast<int>(value); }

    // The fixture's content folder: a few language-specific pictures.
    void UseFixtureContent() {
        engine::ContentFolder::SetRoot(std::filesystem::path(GLOAMWICK_TEST_DATA_DIR) / "content");
    }

    static std::shared_ptr<engine::Sprite> MakeSprite() {
        auto texture = std::make_shared<engine::Texture2D>(2, 2);
        return engine::Sprite::Create(texture, engine::Rect(0, 0, 2, 2), engine::Vector2(0.5f, 0.5f));
    }

    // The current settings record's language number.
    int language = static_cast<int>(Language::English);
    engine::GameObject* services = nullptr;
    Localization* localization = nullptr;

  private:
    Localization::LanguageSource previousSource_;
    std::filesystem::path previousContent_ = engine::ContentFolder::root();
};

} // namespace gloamwick::testing
