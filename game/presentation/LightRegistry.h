#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Scene.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace gloamwick {

// Where the level's lights stand, for the sprite shadows: when a gameplay scene is loaded, the
// position (z 0) of every active object on the light layers of the scene's lights camera. Each
// load starts the list afresh, so a registry that outlives a level keeps no lights of the last one.
class LightRegistry : public engine::MonoBehaviour {
  public:
    std::vector<engine::Vector3> LightPositions;

    // Needs the scene loader service; a gameplay scene needs its lights camera.
    void OnSceneLoaded(engine::Scene scene);
    // Appends the light objects of `scene` (the step OnSceneLoaded runs for a gameplay scene).
    void CollectLights(engine::Scene scene);

    // The mean of the light positions nearer than `maxDistance` to `position` (x and y), each
    // weighted by how much nearer; `position` itself (z 0) when none is.
    engine::Vector3 GetAveragedLightPosition(engine::Vector3 position, float maxDistance) const;
    static float PlanarDistance(engine::Vector3 a, engine::Vector3 b);

    void Subscribe();
    void Unsubscribe();
    void OnEnable() override { Subscribe(); }
    void OnDisable() override { Unsubscribe(); }

  private:
    int sceneLoadedToken_ = 0;
};

} // namespace gloamwick
