#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/UnityEvent.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/MaterialPropertyBlock.h"

#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class Renderer;
} // namespace engine

namespace behaviour {
class GraphOwner;
}

namespace gloamwick {

class GameEntity;
class HidingSpot;
class InteractionPrompt;

// Something the player can use, carry, deliver into, hide in or step through. It owns its floating
// prompt, its highlight, its use effects (a noise, a graph, the content's OnUse event) and the rules
// that take it out of offer while the player carries something, hides, is locked or out of play, or
// the object is closed.
//
// Prompt types: 0, 1 (default), 2, 7 and 8 plain uses; 3 carriable object; 4 hiding place;
// 5 container; 6 linked passage.
class Interactable : public engine::MonoBehaviour {
  public:
    static constexpr int kCarriable = 3;
    static constexpr int kHiding = 4;
    static constexpr int kContainer = 5;
    static constexpr int kPassage = 6;
    // The highlight shader's two properties.
    static constexpr const char* kHighlightColor = "_OutlineColor";
    static constexpr const char* kHighlightStrength = "_Outline";

    // At the end of a scheduled use routine the object opens again.
    bool Reusable = false;
    // The noise made on use; 0 or less makes none.
    float NoiseRadius = 0.0f;
    engine::Ref<GameEntity> NoiseTarget;
    // The object of the sound emitter played on use (none: silent).
    engine::Ref<engine::GameObject> UseSound;
    // Invoked at the end of every use.
    engine::UnityEvent OnUse;
    // Containers and passages stay offered while the player carries something (set at start).
    bool UsableWhileCarrying = false;
    // Where the prompt sits under the object.
    engine::Vector3 PromptOffset;
    int PromptType = 1;
    // Highlighted with the main renderer.
    std::vector<engine::Ref<engine::Renderer>> ExtraRenderers;
    // Started on use; while its graph keeps running the interactable is out of play.
    engine::Ref<behaviour::GraphOwner> GraphOwner;

    engine::Ref<InteractionPrompt> Prompt;
    engine::Ref<engine::Collider2D> Collider;
    // The highlighted renderer: the first one of the object or its active children unless set.
    engine::Ref<engine::Renderer> MainRenderer;
    // The sensor (or the prompt) wants the highlight: it comes back after a suspension or a camera
    // view.
    bool HighlightRemembered = false;
    // The prompt is wanted: a resume or the camera view's end shows it again.
    bool PromptWanted = false;
    // Not offered; its use does nothing.
    bool Suspended = false;
    bool PromptShown = false;
    bool Highlighted = false;
    engine::MaterialPropertyBlock PropertyBlock;
    // A closed object is suspended and takes no delivery.
    bool Closed = false;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void OnCarryChanged(bool carrying);
    virtual void OnHidingChanged(bool hidden, HidingSpot* spot);
    // Suspends or resumes by the rules of the player's state and the object's.
    virtual void Refresh();
    // The use button (or a drop onto a container) acts on it.
    virtual void Use();
    virtual void OnCameraTransitionIn();
    virtual void OnCameraTransitionOut();
    // Shows the prompt unless it shows already or the object is suspended (force shows it anyway).
    virtual bool ShowPrompt(bool force);
    virtual bool HidePrompt(bool clearWanted, bool deactivate);
    // Highlights: `remember` keeps the highlight wanted, `always` applies it even when not wanted and in
    // the normal colour.
    virtual void Activate(bool remember, bool always);
    virtual void Deactivate(bool force, bool forget);

    void Suspend();
    void Resume();
    void SetClosed(bool closed);
    bool IsClosed() const { return Closed; }
    void MakeNoise(GameEntity* target, float radius);
    // Plays or stops the sound emitter on `emitter` through the audio service; a missing emitter or
    // service is skipped. A source that starts by itself on waking is not restarted.
    static void PlaySound(engine::GameObject* emitter);
    static void StopSound(engine::GameObject* emitter);
    void CreatePrompt();
    void OnTeleportFinished();
    void ApplyHighlight(engine::Renderer* renderer, bool always);
    void RemoveHighlight(engine::Renderer* renderer);

    void VisitFields(engine::FieldVisitor& visitor) override;

    // What a use does, whatever the offering state: the noise, the graph, OnUse.
    void UseEffects();

  protected:
    // The suspend rules other than the object's own: the player's state.
    static bool PlayerOutOfPlay();
    // Runs inside Activate and Deactivate once the flags changed, before the renderers do.
    virtual void OnHighlightChanged(bool /*on*/) {}
    // Shared by the camera view's end of the base and of the carry interactable.
    void RestoreAfterCameraView(bool showWanted);

  private:
    void Subscribe();
    void Unsubscribe();
    bool subscribed_ = false;
    // Whether the camera-view-in handler went on: the game mode may change before the object goes.
    bool cameraInSubscribed_ = false;
};

} // namespace gloamwick
