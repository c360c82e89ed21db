#include "app/HeadlessRunner.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/content/Application.h"
#include "engine/content/ArgumentException.h"
#include "engine/content/ContentException.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/DeviceClock.h"
#include "engine/content/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/math/Random.h"
#include "engine/rendering/sdl/Screenshots.h"
#include "engine/social/LocalSocialPlatform.h"
#include "engine/social/Social.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/PromotionSettings.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/DeviceLog.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/FileUserDefaultsStore.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/NSUserDefaults.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/RunLoop.h"
#include "game/input/DeveloperTools.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#ifndef GLOAMWICK_DEFAULT_CONTENT_DIR
#define GLOAMWICK_DEFAULT_CONTENT_DIR "content"
#endif

namespace gloamwick::app {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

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

// The promotion SDK's device log goes to the engine's log for the length of the run.
struct PromotionLogToEngine {
    PromotionLogToEngine()
        : previous(farrowgate::native::DeviceLog::SetSink(
              [](const std::string& line) { engine::Debug::Log(line); })) {}
    ~PromotionLogToEngine() { farrowgate::native::DeviceLog::SetSink(std::move(previous)); }
    PromotionLogToEngine(const PromotionLogToEngine&) = delete;
    PromotionLogToEngine& operator=(const PromotionLogToEngine&) = delete;
    farrowgate::native::DeviceLog::Sink previous;
};

// The promotion SDK's defaults (the notice banner's "timestamp") are kept in the user folder for the
// length of the run, so the next run of the game finds them.
struct UserDefaultsInUserFolder {
    UserDefaultsInUserFolder()
        : previous(farrowgate::native::NSUserDefaults::standardUserDefaults().setStore(
              std::make_unique<farrowgate::native::FileUserDefaultsStore>(
                  engine::Application::persistentDataPath()))) {}
    ~UserDefaultsInUserFolder() {
        farrowgate::native::NSUserDefaults::standardUserDefaults().setStore(std::move(previous));
    }
    UserDefaultsInUserFolder(const UserDefaultsInUserFolder&) = delete;
    UserDefaultsInUserFolder& operator=(const UserDefaultsInUserFolder&) = delete;
    std::unique_ptr<farrowgate::native::UserDefaultsStore> previous;
};

// The promotion servers of the content folder. A folder without the file asks no server, as a build
// without one does; a file that is there but wrong is a content error. Returns the refusal, if any.
std::optional<std::string> InstallPromotionSettings(const std::filesystem::path& contentDir) {
    const std::filesystem::path file = contentDir / "config" / "promotion.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        farrowgate::PromotionSettings::Install(farrowgate::PromotionSettings{});
        return std::nullopt;
    }
    try {
        farrowgate::PromotionSettings::Install(farrowgate::PromotionSettings::FromFile(file));
    } catch (const farrowgate::PromotionSettings::Error& e) {
        return e.what();
    }
    return std::nullopt;
}

// Said once the content folder is known to be one.
void NoteMissingPromotionSettings(const std::filesystem::path& contentDir) {
    const std::filesystem::path file = contentDir / "config" / "promotion.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        farrowgate::native::DeviceLog::Write(file.string() +
                                             " is missing: no promotion server will be asked");
}

} // namespace

int RunGame(const RunOptions& options, FrontEnd* frontEnd) {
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
    if (options.hour) {
        try {
            engine::DeviceClock::SetHourOverride(*options.hour);
        } catch (const engine::ArgumentException& e) {
            return Refuse("--hour " + std::to_string(*options.hour) + ": " + e.what());
        }
    }
    // Every file the run needs is checked before the first frame, so a slip costs no run.
    std::optional<engine::InputScript> script;
    if (!options.inputFile.empty()) {
        try {
            script = engine::InputScript::Load(options.inputFile);
        } catch (const engine::InputScriptError& e) {
            return Refuse(e.what());
        }
    }
    const std::string contentDir =
        options.contentDir.empty() ? std::string(GLOAMWICK_DEFAULT_CONTENT_DIR) : options.contentDir;
    PromotionLogToEngine promotionLog;
    UserDefaultsInUserFolder userDefaults;
    if (auto problem = InstallPromotionSettings(contentDir)) return Refuse(*problem);
    // A folder that is no content folder is said so in one line, before the run logs anything.
    engine::ContentFolder::SetRoot(contentDir);
    try {
        (void)engine::ContentFolder::ReadText("project.json");
    } catch (const engine::ContentException& e) {
        return Refuse(e.what());
    }
    NoteMissingPromotionSettings(contentDir);
    if (!options.screenshot.empty()) {
        try {
            engine::Screenshots::RequestForRun(options.screenshot, options.screenshotAt, options.frames);
        } catch (const std::invalid_argument& e) {
            const std::string flag =
                options.screenshotAt.empty() ? "--screenshot " + options.screenshot : "--screenshot-at";
            return Refuse(flag + ": " + e.what());
        }
    }
    engine::ContentFolder::SetRoot(contentDir);
    engine::Random::InitState(static_cast<int>(options.seed));

    EngineRun run;
    // A reset goes back to the null input back end and no social platform: both come after it.
    gloamwick::DeveloperTools::SetEnabled(options.developerTools);
    engine::Social::SetActive(std::make_unique<engine::LocalSocialPlatform>());
    if (script) engine::InputSystem::SetBackend(std::make_unique<engine::ScriptedInputBackend>(*script));
    if (frontEnd != nullptr) frontEnd->Install(script.has_value());
    try {
        engine::ContentFolder::LoadProject();
        if (engine::SceneManager::sceneCountInBuildSettings() == 0)
            return Refuse("project.json: the build list has no scenes");
        engine::SceneManager::LoadSceneImmediate(0);
    } catch (const engine::ContentException& e) {
        return Refuse(e.what());
    }
    for (int frame = 0; frame < options.frames && !engine::Application::quitRequested(); ++frame) {
        double delta = kFrameSeconds;
        if (frontEnd != nullptr) {
            const std::optional<double> next = frontEnd->NextFrame();
            if (!next) break;
            delta = *next;
        }
        engine::Engine::Step(delta);
        farrowgate::native::RunLoop::main().tick(delta);
        if (const std::string& error = engine::SceneManager::lastLoadError(); !error.empty())
            return Refuse(error);
    }
    if (auto problems = engine::Screenshots::Finish(); !problems.empty()) return Refuse(problems.front());
    return kExitOk;
}

int RunHeadless(const RunOptions& options) {
    return RunGame(options, nullptr);
}

} // namespace gloamwick::app
