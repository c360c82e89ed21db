#pragma once
#include "engine/MonoBehaviour.h"

#include <string>

namespace gloamwick {

// A developer's frame-rate label at the top of the screen: the mean frame rate over each window of
// more than `Interval` seconds of game time, 0 until the first window has passed.
class FpsCounter : public engine::MonoBehaviour {
  public:
    float Interval = 2.0f;
    float Elapsed = 0.0f;
    int Frames = 0;
    float Fps = 0.0f;

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void VisitFields(engine::FieldVisitor& visitor) override;

    // The label's text for a rate: the prefix and the shortest decimal form of the float.
    static std::string LabelText(float fps);
};

} // namespace gloamwick
