#pragma once
#include "engine/Coroutine.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "game/core/ActionCode.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class VideoClip;
class VideoPlayer;
} // namespace engine

namespace gloamwick {

// The opening sequence, in a scene of its own: a hint shows for 4 s, then the clips play one after
// the other, each skipped by a tap, a click or any game action, and 1 s after the last one the last
// scene of the build list loads. Sits on the scene's camera object with the engine's VideoPlayer
// and the AudioSource that carries the clips' sound.
class VideoSequencePlayer : public engine::MonoBehaviour {
  public:
    static constexpr const char* kHintName = "Skip Hint";
    static constexpr float kHintSeconds = 4.0f;
    static constexpr float kEndSeconds = 1.0f;
    static constexpr float kClipWait = 0.1f;
    static constexpr const char* kNoCameraError =
        "VideoSequencePlayer: there is no camera on the sequence's object";

    // One entry a step; its text names the step for the content's readers.
    std::vector<std::string> Steps;
    std::vector<std::shared_ptr<engine::VideoClip>> Clips;
    int CurrentStep = 0;
    engine::Ref<engine::VideoPlayer> Player;
    engine::Ref<engine::AudioSource> Audio;
    engine::Ref<engine::GameObject> Hint;
    float ScreenWidth = 0.0f;
    float ScreenHeight = 0.0f;

    VideoSequencePlayer();

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void BeginSequence();
    void Next();
    void SkipAll(bool skip);
    engine::Coroutine PlayRoutine();
    engine::Coroutine EndRoutine();

    bool IsEnding() const { return ending_; }

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void OnActionPressed(ActionCode code);
    void Unsubscribe();
    void StartEnd();

    bool begun_ = false;
    // A play routine waits to start its clip: taps meanwhile would start a second one.
    bool starting_ = false;
    bool ending_ = false;
    bool subscribed_ = false;
    int endHandler_ = 0;
};

} // namespace gloamwick
