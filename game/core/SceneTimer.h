#pragma once
#include "engine/MonoBehaviour.h"

namespace gloamwick {

// Seconds of game time since the last scene load, if the persistent object carries one.
class SceneTimer final : public engine::MonoBehaviour {
  public:
    float Elapsed = 0.0f;

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // Handler of GameEvents::SceneLoaded.
    void Reset();
    void Restart() { Elapsed = 0.0f; }
};

} // namespace gloamwick
