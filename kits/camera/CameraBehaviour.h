#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/math/Vector2.h"

namespace camerakit {

class FollowCamera;

// A behaviour on the follow camera's object that moves the point the camera aims at: the camera
// adds the contributions of its enabled behaviours, in list order, each seeing the sum so far.
class CameraBehaviour : public engine::MonoBehaviour {
  public:
    // How far to move the aim point `aim` (the camera's centre to be); zero leaves it.
    virtual engine::Vector2 Contribution(const FollowCamera& /*camera*/, engine::Vector2 /*aim*/) {
        return {};
    }
};

} // namespace camerakit
