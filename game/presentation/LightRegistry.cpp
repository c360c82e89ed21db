/*
 * Listens for loaded scenes while enabled and gathers the positions of objects on the light
 * layers, which GetAveragedLightPosition then blends into one point. The list is a snapshot taken
 * at load: lights that move, appear or go out later don't change it until the next load.
 */
#include "game/presentation/LightRegistry.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/content/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/core/SceneLoader.h"
#include "kits/lights/LightsCamera.h"

#include <cmath>

namespace gloamwick {

GLOAMWICK_CLASS(LightRegistry, engine::MonoBehaviour) {}

namespace {

// Visits a parent before its children and skips an inactive object with everything below it.
// Starting from a root, checking activeSelf is therefore enough to know that the whole chain above
// is active.
template <class F> void EachObject(engine::GameObject* object, const F& visit) {
    if (!object->activeSelf()) return;
    visit(object);
    for (int i = 0; i < object->transform()->childCount(); ++i)
        EachObject(object->transform()->GetChild(i)->gameObject(), visit);
}

} // namespace

// A token of 0 stands for no subscription, so repeated calls add only one. The callback holds a
// Ref rather than a bare pointer and does nothing when that comes back empty.
void LightRegistry::Subscribe() {
    if (sceneLoadedToken_ != 0) return;
    engine::Ref<LightRegistry> self(this);
    sceneLoadedToken_ =
        engine::SceneManager::sceneLoaded().Add([self](engine::Scene scene, engine::LoadSceneMode) {
            if (LightRegistry* registry = self.get()) registry->OnSceneLoaded(scene);
        });
}

void LightRegistry::Unsubscribe() {
    if (sceneLoadedToken_ != 0) engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
}

void LightRegistry::OnSceneLoaded(engine::Scene scene) {
    if (GameManager::SceneLoader() == nullptr)
        throw engine::NullReferenceException("LightRegistry: no scene loader to tell a gameplay scene");
    // Cleared before the scene is judged, so a scene without gameplay leaves the list empty. A
    // missing scene loader throws earlier and leaves the old list in place.
    LightPositions.clear();
    if (SceneIndex::IsGameplayScene()) CollectLights(scene);
}

void LightRegistry::CollectLights(engine::Scene scene) {
    const auto* camera = engine::Object::FindObjectOfType<lights::LightsCamera>();
    if (camera == nullptr)
        throw engine::NullReferenceException("LightRegistry: the gameplay scene " + scene.name() +
                                             " has no lights camera");
    const int mask = camera->LightLayers.value;
    for (engine::GameObject* root : scene.GetRootGameObjects())
        EachObject(root, [&](engine::GameObject* object) {
            // The mask has one bit per layer: an object on layer 9 counts when bit 9, value 512,
            // is set.
            if ((mask & (1 << object->layer())) == 0) return;
            const engine::Vector3 p = object->transform()->position();
            LightPositions.emplace_back(p.x, p.y, 0.0f);
        });
}

engine::Vector3 LightRegistry::GetAveragedLightPosition(engine::Vector3 position, float maxDistance) const {
    float sum = 0.0f;
    engine::Vector3 acc(0, 0, 0);
    for (const engine::Vector3& light : LightPositions) {
        const float d = PlanarDistance(position, light);
        // Strictly nearer, so every weight is above zero and a light at exactly maxDistance has no
        // say. With maxDistance 10, lights at 4 and 8 weigh 6 and 2 and make up 75 % and 25 % of
        // the result.
        if (d < maxDistance) {
            const float w = maxDistance - d;
            acc += light * w;
            sum += w;
        }
    }
    // The sum stays zero when no light was near enough, which keeps the division away from zero.
    if (sum > 0.0f) return acc / sum;
    return engine::Vector3(position.x, position.y, 0.0f);
}

float LightRegistry::PlanarDistance(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace gloamwick
