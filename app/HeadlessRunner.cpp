#include "app/HeadlessRunner.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/content/Application.h"
#include "engine/content/ContentException.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/SceneManager.h"
#include "engine/math/Random.h"

#include <cstdio>
#include <filesystem>
#include <string>

#ifndef GLOAMWICK_DEFAULT_CONTENT_DIR
#define GLOAMWICK_DEFAULT_CONTENT_DIR "content"
#endif

namespace gloamwick::app {

namespace {

int Refuse(const std::string& reason) {
    std::fprintf(stderr, "gloamwick: %s\n", reason.c_str());
    return kExitBadInput;
}

// Ends the run on the way out, whichever way that is.
struct EngineRun {
    EngineRun() { engine::Engine::Reset(); }
    ~EngineRun() { engine::Engine::Reset(); }
    EngineRun(const EngineRun&) = delete;
    EngineRun& operator=(const EngineRun&) = delete;
};

} // namespace

int RunHeadless(const RunOptions& options) {
    if (!options.language.empty()) {
        auto language = engine::SystemLanguageFromCode(options.language);
        if (!language) language = engine::SystemLanguageFromName(options.language);
        if (!language)
            return Refuse("--language " + options.language +
                          ": not a language code (such as en, de, pt_BR, zh_TW)");
        engine::Application::SetSystemLanguage(*language);
    }
    if (!options.userDir.empty()) {
        std::error_code ec;
        if (std::filesystem::exists(options.userDir, ec) &&
            !std::filesystem::is_directory(options.userDir, ec))
            return Refuse("--user-dir " + options.userDir + ": not a folder");
        engine::Application::SetPersistentDataPath(options.userDir);
    }
    engine::ContentFolder::SetRoot(options.contentDir.empty() ? std::string(GLOAMWICK_DEFAULT_CONTENT_DIR)
                                                              : options.contentDir);
    engine::Random::InitState(static_cast<int>(options.seed));

    EngineRun run;
    try {
        engine::ContentFolder::LoadProject();
        if (engine::SceneManager::sceneCountInBuildSettings() == 0)
            return Refuse("project.json: the build list has no scenes");
        engine::SceneManager::LoadSceneImmediate(0);
    } catch (const engine::ContentException& e) {
        return Refuse(e.what());
    }
    for (int frame = 0; frame < options.frames && !engine::Application::quitRequested(); ++frame) {
        engine::Engine::Step(1.0 / 60.0);
        if (const std::string& error = engine::SceneManager::lastLoadError(); !error.empty())
            return Refuse(error);
    }
    return kExitOk;
}

} // namespace gloamwick::app
