#pragma once
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "game/platform/INoticePresenter.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Text;
} // namespace engine

namespace gloamwick {

class NoticePopup;

// The modal notices of the game: popups made from a prefab, one per text while it is open, the open
// ones kept in the order they came. While any notice is open the game's input is blocked.
class PendingNotices : public engine::MonoBehaviour, public INoticePresenter {
  public:
    engine::Ref<engine::GameObject> NoticePrefab;
    std::vector<engine::Ref<NoticePopup>> Open;

    bool IsShowing() const { return showing_; }
    void SetIsShowing(bool showing) { showing_ = showing; }

    // Opens a notice with `text` unless one with the same text is open (then the callback is
    // dropped). The notice counts as showing once its popup is made and set up.
    void Add(const std::string& text, std::function<void()> callback);
    // Takes a confirmed popup off the open ones; with none left, no notice is showing.
    void Remove(NoticePopup* popup);
    void ShowNotice(UiTextKey text, std::function<void()> onConfirmed) override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void OnSceneLoaded();
    // GameEvents::SaveFailed: the notice that the progress was not saved, shown again in the next
    // scene when a scene change took it away before the player confirmed it.
    void OnSaveFailed();
    engine::Coroutine ShowSaveNoticeAgain();
    static constexpr float kSaveNoticeAgainDelay = 0.25f;
    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    bool showing_ = false;
    int sceneLoadedToken_ = 0;
    bool saveNoticeOpen_ = false;
};

// The popup of one notice: it blocks the game's input while open, takes the UI selection for its
// confirm button and, when confirmed (once), calls back, gives the selection back, lets the input
// go when it was the last notice open, and goes away.
class NoticePopup : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::Text> Message;
    engine::Ref<engine::GameObject> ConfirmButton;
    engine::Ref<engine::Animator> Animator;
    std::function<void()> Callback;
    engine::Ref<engine::GameObject> PreviousSelection;

    void Setup(const std::string& text, std::function<void()> callback);
    void Start() override;
    // Every parameter of the Animator to false: the popup closes, and its closing state confirms.
    void Hide();
    void Confirm();
    bool confirmed() const { return confirmed_; }

    void VisitFields(engine::FieldVisitor& visitor) override;

  private:
    void SetAllParameters(bool value);
    bool confirmed_ = false;
};

// On the closing state of a notice popup's Animator: reaching it confirms the notice.
class NoticeCloseBehaviour : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};

} // namespace gloamwick
