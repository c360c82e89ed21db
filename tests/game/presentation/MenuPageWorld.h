#pragma once
// A menu scene made to order: the persistent controller with its controls, a HUD layout, the page
// registry and pages with the game's page controller, each page's entries under its "Content" child.
#include "tests/support/TestWorld.h"

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/content/AssetFile.h"
#include "game/core/GameManager.h"
#include "game/input/ControlsManager.h"
#include "game/presentation/HudLayout.h"
#include "game/presentation/MenuPage.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace gloamwick::testing {

class MenuPageWorld : public TestWorld {
  protected:
    MenuPageWorld() {
        engine::GameObject* game = Make("Game");
        game->AddComponent<GameManager>();
        game->AddComponent<ControlsManager>();
        hud = Make("Hud")->AddComponent<HudLayout>();
    }

    static std::shared_ptr<engine::AnimatorController> PageController() {
        static std::shared_ptr<engine::AnimatorController> controller = [] {
            const std::string path =
                std::string(GLOAMWICK_SOURCE_DIR) + "/content/animators/MenuPage.controller";
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            return engine::AnimatorControllerLoader::Load(
                engine::AssetFile("animators/MenuPage.controller", text.str()));
        }();
        return controller;
    }

    // A page of class T; its content starts shown, as a scene has it.
    template <class T = MenuPage> T* Page(const std::string& name) {
        engine::GameObject* go = Make(name);
        Make("Content", go->transform());
        auto* animator = go->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(PageController());
        T* page = go->AddComponent<T>();
        page->Animator = animator;
        page->Hud = hud;
        return page;
    }

    static bool Shown(const MenuPage* page) {
        return page->transform()->Find("Content")->gameObject()->activeSelf();
    }

    HudLayout* hud;
};

} // namespace gloamwick::testing
