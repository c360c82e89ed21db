/*
 * Plays a chain of clips and then leaves the scene. PlayRoutine starts the clip of CurrentStep;
 * its end, a tap or a game action leads to Next, which moves on to another PlayRoutine or, past
 * the last step, to the end routine. The flags begun_, starting_ and ending_ decide which of these
 * calls count, and the event callbacks are dropped at each Next and added again for the next clip.
 */
#include "game/presentation/VideoSequencePlayer.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"

namespace gloamwick {

GLOAMWICK_CLASS(VideoSequencePlayer, engine::MonoBehaviour) {
    GLOAMWICK_METHOD(BeginSequence);
}

VideoSequencePlayer::VideoSequencePlayer()
    : ScreenWidth(static_cast<float>(engine::Screen::width())),
      ScreenHeight(static_cast<float>(engine::Screen::height())) {}

// Without a camera Start returns before it schedules anything, so the sequence does not begin by
// itself.
void VideoSequencePlayer::Start() {
    if (GetComponent<engine::Camera>() == nullptr) {
        engine::Debug::LogError(kNoCameraError);
        return;
    }
    // The number of steps sets the length of the sequence; clips beyond it are not reached.
    if (Clips.size() < Steps.size())
        engine::Debug::LogError("VideoSequencePlayer: " + std::to_string(Steps.size()) + " steps but only " +
                                std::to_string(Clips.size()) +
                                " clips; the steps without one are passed over");
    // The hint may be missing, so each use tests it. A 1024 by 768 screen has a ratio of 1.33 and
    // shrinks it; 1920 by 1080 has 1.78 and leaves its size alone.
    Hint = engine::GameObject::Find(kHintName);
    // Screens of 3:2 and narrower get a smaller hint.
    if (Hint && ScreenHeight > 0.0f && ScreenWidth / ScreenHeight <= 1.5f)
        Hint->transform()->SetLocalScale(engine::Vector3(0.4f, 0.4f, 0.4f));
    // The call goes by name, so BeginSequence has to stay registered under this text.
    Invoke("BeginSequence", kHintSeconds);
}

void VideoSequencePlayer::BeginSequence() {
    if (Hint) Hint->SetActive(false);
    Player = GetComponent<engine::VideoPlayer>();
    Audio = GetComponent<engine::AudioSource>();
    begun_ = true;
    StartCoroutine(PlayRoutine());
}

void VideoSequencePlayer::Update() {
    // Before the sequence begins, while a clip is being started and once it ends, taps do nothing.
    if (!begun_ || starting_ || ending_) return;
    bool tapped = false;
    // While a finger is down the mouse is not asked, and only the frame in which the touch begins
    // counts, so a held finger skips one clip and not several.
    if (engine::Input::touchCount() > 0)
        tapped = engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    else
        tapped = engine::Input::GetMouseButtonDown(0);
    if (!tapped) return;
    // Next does not stop the player, so the clip is stopped here first.
    if (Player) Player->Stop();
    Next();
}

engine::Coroutine VideoSequencePlayer::PlayRoutine() {
    starting_ = true;
    co_await engine::WaitForSeconds(kClipWait);
    starting_ = false;
    // SkipAll can end the sequence during the wait; without this test a clip would still start
    // while the scene is leaving.
    if (ending_) co_return;
    if (!subscribed_) {
        GameEvents::add_ActionPressed({this, &VideoSequencePlayer::OnActionPressed});
        subscribed_ = true;
    }
    const std::size_t step = static_cast<std::size_t>(CurrentStep);
    // starting_ is already false here, so Next can advance. With three steps and one clip, the
    // second and third steps each pass after the 0.1 s wait.
    if (step >= Clips.size() || !Clips[step]) {
        Next();
        co_return;
    }
    if (engine::VideoPlayer* player = Player.get()) {
        // Zero means that no handler is attached, which keeps one clip end from advancing twice.
        if (endHandler_ == 0)
            endHandler_ = player->loopPointReached.Add([this](engine::VideoPlayer*) { Next(); });
        player->SetClip(Clips[step]);
        player->SetTargetAudioSource(0, Audio.get());
        player->Play();
    }
}

void VideoSequencePlayer::OnActionPressed(ActionCode /*code*/) {
    Next();
}

void VideoSequencePlayer::Unsubscribe() {
    if (subscribed_) {
        GameEvents::remove_ActionPressed({this, &VideoSequencePlayer::OnActionPressed});
        subscribed_ = false;
    }
    if (endHandler_ != 0) {
        if (engine::VideoPlayer* player = Player.get()) player->loopPointReached.Remove(endHandler_);
        endHandler_ = 0;
    }
}

// The callbacks go first, so a clip end and a press close together cannot both advance the same
// step.
void VideoSequencePlayer::Next() {
    Unsubscribe();
    if (ending_ || starting_) return; // the sequence is leaving, or the next clip is on its way
    ++CurrentStep;
    // The size is cast before the subtraction: with no steps the limit is -1 and the sequence
    // ends, where an unsigned size would wrap round to a huge number.
    if (CurrentStep > static_cast<int>(Steps.size()) - 1)
        StartEnd();
    else
        StartCoroutine(PlayRoutine());
}

// Unlike Next, this also works during the wait before a clip, as PlayRoutine tests ending_ when it
// wakes.
void VideoSequencePlayer::SkipAll(bool skip) {
    if (!skip || ending_) return;
    if (Player) Player->Stop();
    Unsubscribe();
    StartEnd();
}

void VideoSequencePlayer::StartEnd() {
    ending_ = true;
    StartCoroutine(EndRoutine());
}

engine::Coroutine VideoSequencePlayer::EndRoutine() {
    co_await engine::WaitForSeconds(kEndSeconds);
    // Build indices start at zero, so with 12 scenes this loads index 11.
    if (SceneLoader* loader = GameManager::SceneLoader())
        loader->LoadScene(engine::SceneManager::sceneCountInBuildSettings() - 1, false, true, 0.0f, 0.1f);
}

// The callbacks point at this object and must not outlast its active time.
void VideoSequencePlayer::OnDisable() {
    Unsubscribe();
}

void VideoSequencePlayer::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("Steps", Steps);
    v.Field("Clips", Clips);
    v.Field("CurrentStep", CurrentStep);
}

} // namespace gloamwick
