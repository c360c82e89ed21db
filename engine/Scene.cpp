/*
 * Answers questions about a scene from nothing but its integer handle. Each call looks the record
 * up again in World and keeps no pointer, so a copy held past unloading gets fallbacks instead of
 * stale memory.
 */
#include "engine/Scene.h"

#include "engine/internal/World.h"

namespace engine {

namespace {
// The name getters return references, so the fallback needs static storage; a temporary would
// dangle.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}
} // namespace

bool Scene::IsValid() const {
    return World::FindScene(handle_) != nullptr;
}
bool Scene::isLoaded() const {
    SceneRecord* s = World::FindScene(handle_);
    return s != nullptr && s->loaded;
}
const std::string& Scene::name() const {
    SceneRecord* s = World::FindScene(handle_);
    return s != nullptr ? s->name : Empty();
}
const std::string& Scene::path() const {
    SceneRecord* s = World::FindScene(handle_);
    return s != nullptr ? s->path : Empty();
}
int Scene::buildIndex() const {
    SceneRecord* s = World::FindScene(handle_);
    return s != nullptr ? s->buildIndex : -1;
}
int Scene::rootCount() const {
    SceneRecord* s = World::FindScene(handle_);
    return s != nullptr ? static_cast<int>(s->Roots().size()) : 0;
}
// The pointers are borrowed: the record's root list keeps ownership.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> result;
    if (SceneRecord* s = World::FindScene(handle_))
        for (auto& r : s->Roots())
            result.push_back(r.get());
    return result;
}

} // namespace engine
