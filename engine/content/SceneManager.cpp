/*
 * Loads scenes of the build list, either inside the call or through a queue served at the start of
 * a frame. Both routes end in Load, which fills a new scene from a file, a stored text or a
 * function, and then raises sceneLoaded. Requests, code scenes, listeners and the last error share
 * one ManagerState. A queued load that fails with a standard exception is logged and remembered,
 * while an immediate one throws to its caller.
 */
#include "engine/content/SceneManager.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/ProjectSettings.h"
#include "engine/Time.h"
#include "engine/content/ArgumentException.h"
#include "engine/content/ContentException.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/internal/SceneBuilder.h"
#include "engine/internal/World.h"

#include <deque>
#include <map>
#include <variant>

namespace engine {

namespace {

constexpr const char* kCodePrefix = "code:";

// A scene made in code: its file's text or the function that builds it.
using CodeScene = std::variant<std::string, std::function<void()>>;

struct PendingLoad {
    std::shared_ptr<AsyncOperation> operation;
    int buildIndex = 0;
    LoadSceneMode mode = LoadSceneMode::Single;
    // The load stays queued until the frame count is above this number.
    int requestFrame = 0;
};

struct ManagerState {
    std::map<std::string, CodeScene> codeScenes; // by the path in the build list
    std::deque<PendingLoad> queue;
    SceneLoadedEvent sceneLoaded;
    std::string lastError;
};

// Built on first use, so it is ready even for a call made while other static objects are still
// being initialised.
ManagerState& M() {
    static ManagerState state;
    return state;
}

// Names are tried over the whole list before paths, so a scene named like another scene's path
// wins even if it comes later. Among equal names the first entry wins; -1 means no match.
int IndexOf(std::string_view name) {
    const auto& scenes = ProjectSettings::buildScenes();
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return static_cast<int>(i);
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].path == name) return static_cast<int>(i);
    return -1;
}

bool InBuild(int buildIndex) {
    return buildIndex >= 0 && buildIndex < SceneManager::sceneCountInBuildSettings();
}

std::string NotInBuild(int buildIndex) {
    return "Scene with build index " + std::to_string(buildIndex) +
           " couldn't be loaded because it is not in the "
           "build list (" +
           std::to_string(SceneManager::sceneCountInBuildSettings()) + " scenes)";
}

std::string NotInBuild(std::string_view name) {
    return "Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list";
}

// Callers check the index with InBuild first. The entry is copied because the build function may
// itself change the build list, and the name and path are still needed after the old scenes are
// gone.
Scene Load(int buildIndex, LoadSceneMode mode) {
    const ProjectSettings::BuildScene entry =
        ProjectSettings::buildScenes().at(static_cast<std::size_t>(buildIndex));
    const CodeScene* code = nullptr;
    if (auto it = M().codeScenes.find(entry.path); it != M().codeScenes.end()) code = &it->second;
    const std::function<void()>* build = code != nullptr ? std::get_if<std::function<void()>>(code) : nullptr;
    // Built in full before anything is unloaded: a broken file changes nothing.
    std::vector<std::unique_ptr<GameObject>> roots;
    // Only text can be prepared ahead. A build function makes its objects in the active scene, so
    // it has to run further down, when the new scene exists and, in single mode, the old ones are
    // already unloaded.
    if (build == nullptr) {
        const std::string text =
            code != nullptr ? std::get<std::string>(*code) : ContentFolder::ReadText(entry.path);
        roots = content::BuildSceneObjects(content::ParseJson(text, entry.path, true), entry.path);
    }

    // Only an additive load goes back to the scene that was active.
    const int previousActive = mode == LoadSceneMode::Additive ? World::ActiveScene().handle : 0;
    if (mode == LoadSceneMode::Single) {
        // Handles are collected first, so that no scene is unloaded while World::scenes() is being
        // walked.
        std::vector<int> old;
        const int persistent = World::PersistentScene().handle;
        for (auto& scene : World::scenes())
            if (scene->handle != persistent) old.push_back(scene->handle);
        for (int handle : old)
            World::UnloadScene(handle);
    }
    SceneRecord& record = World::CreateScene(entry.name, entry.path, buildIndex);
    const int handle = record.handle;
    World::SetActiveScene(handle);
    {
        // The batch ends with this block, before the previous active scene is restored and
        // sceneLoaded is raised.
        Engine::ActivationBatch batch;
        if (build != nullptr) {
            try {
                (*build)();
            } catch (...) {
                // Takes away the half-built scene. In single mode previousActive is 0, as the
                // earlier scenes are gone and there is none to return to.
                World::UnloadScene(handle);
                if (previousActive != 0) World::SetActiveScene(previousActive);
                throw;
            }
        } else {
            // Every root is handed to the scene before the first one is refreshed. The plain
            // pointers stay valid because only ownership moves, not the objects.
            std::vector<GameObject*> placed;
            for (auto& root : roots) {
                placed.push_back(root.get());
                World::GiveToOwner(std::move(root), nullptr, handle);
            }
            for (GameObject* go : placed)
                World::RefreshActiveInHierarchy(*go);
        }
    }
    // Additive loads leave the active scene as it was.
    if (mode == LoadSceneMode::Additive) World::SetActiveScene(previousActive);
    const Scene scene(handle);
    M().sceneLoaded.Raise(scene, mode);
    return scene;
}

std::shared_ptr<AsyncOperation> Queue(int buildIndex, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    M().queue.push_back({operation, buildIndex, mode, Time::frameCount()});
    return operation;
}

} // namespace

// At the start of each frame: the first request, if it is due and allowed to activate.
void SceneManager::CompleteDueLoad() {
    ManagerState& m = M();
    if (m.queue.empty()) return;
    PendingLoad& head = m.queue.front();
    // A request made in frame 10 is passed over while the count is 10 and can load from frame 11
    // on.
    if (Time::frameCount() <= head.requestFrame) return;
    // A held request stays at the head with progress 0.9, and the requests behind it wait too,
    // which keeps their order.
    if (!head.operation->allowSceneActivation()) {
        head.operation->progress_ = 0.9f;
        return;
    }
    // Taken off the queue before loading, because callbacks run by Load may queue further scenes,
    // and a failed request must not be tried again.
    PendingLoad load = std::move(head);
    m.queue.pop_front();
    load.operation->progress_ = 0.9f;
    try {
        // The index was valid when queued, but the build list can have been replaced since then.
        if (!InBuild(load.buildIndex)) throw ArgumentException(NotInBuild(load.buildIndex));
        Load(load.buildIndex, load.mode);
        load.operation->progress_ = 1.0f;
    } catch (const std::exception& e) {
        load.operation->error_ = e.what();
        m.lastError = e.what();
        Debug::LogError(std::string("Loading a scene failed: ") + e.what());
    }
    // Set after a failure as well, so code waiting for the operation does not wait forever; error_
    // tells the two outcomes apart.
    load.operation->done_ = true;
}

// As the initialiser of a static member, the lambda may call the private CompleteDueLoad.
const int SceneManager::activationHook_ =
    Engine::AddHook(FramePhase::SceneActivation, [] { CompleteDueLoad(); });

namespace {
// Pending requests are dropped without being completed, and listeners must be added again. Scenes
// made in code are kept.
[[maybe_unused]] const int kResetHook = Engine::AddHook(FramePhase::Reset, [] {
    ManagerState& m = M();
    m.queue.clear();
    m.sceneLoaded.Clear();
    m.lastError.clear();
});

} // namespace

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(ProjectSettings::buildScenes().size());
}

Scene SceneManager::GetActiveScene() {
    return Scene(World::ActiveScene().handle);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    LoadSceneAsync(buildIndex, mode);
}

void SceneManager::LoadScene(std::string_view sceneName, LoadSceneMode mode) {
    LoadSceneAsync(sceneName, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!InBuild(buildIndex)) {
        Debug::LogError(NotInBuild(buildIndex));
        return nullptr;
    }
    return Queue(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view sceneName, LoadSceneMode mode) {
    const int index = IndexOf(sceneName);
    if (index < 0) {
        Debug::LogError(NotInBuild(sceneName));
        return nullptr;
    }
    return Queue(index, mode);
}

SceneLoadedEvent& SceneManager::sceneLoaded() {
    return M().sceneLoaded;
}

Scene SceneManager::LoadSceneImmediate(int buildIndex, LoadSceneMode mode) {
    if (!InBuild(buildIndex)) throw ArgumentException(NotInBuild(buildIndex));
    return Load(buildIndex, mode);
}

Scene SceneManager::LoadSceneImmediate(std::string_view sceneName, LoadSceneMode mode) {
    const int index = IndexOf(sceneName);
    if (index < 0) throw ArgumentException(NotInBuild(sceneName));
    return Load(index, mode);
}

namespace {
// The prefix keys the scene, so "Menu" is stored as "code:Menu". Adding the same name again
// replaces the stored scene but still appends an entry: both entries then load the newer one, and
// a lookup by name gives the first index.
int AddCode(std::string name, CodeScene scene) {
    std::vector<ProjectSettings::BuildScene> scenes = ProjectSettings::buildScenes();
    const std::string path = kCodePrefix + name;
    M().codeScenes[path] = std::move(scene);
    scenes.push_back({std::move(name), path});
    ProjectSettings::SetBuildScenes(std::move(scenes));
    return SceneManager::sceneCountInBuildSettings() - 1;
}
} // namespace

int SceneManager::AddSceneToBuild(std::string name, std::string sceneFileText) {
    return AddCode(std::move(name), std::move(sceneFileText));
}

int SceneManager::AddSceneToBuild(std::string name, std::function<void()> build) {
    return AddCode(std::move(name), std::move(build));
}

// A later successful load does not clear this; only a reset does.
const std::string& SceneManager::lastLoadError() {
    return M().lastError;
}

} // namespace engine
