#pragma once
#include "engine/CallbackList.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/rendering/Renderer.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class Texture2D;
class VideoClip;

namespace internal {
class VideoDecoder;
}

// Plays a video clip over the view of the camera on its object: the current picture goes into a
// texture drawn as a quad filling that camera's view, and the clip's sound (track 0) plays on the
// target audio source. The clip's time runs on the engine clock (real frame time, as sound does),
// so a headless run keeps the same time as the desktop; a picture is decoded only when a drawing back
// end draws it, or when `texture()` asks, and only when the clip has moved on to a new picture.
class VideoPlayer : public Renderer {
  public:
    VideoPlayer();
    ~VideoPlayer() override;

    const std::shared_ptr<VideoClip>& clip() const { return clip_; }
    // A different clip stops the player.
    void SetClip(std::shared_ptr<VideoClip> clip);
    bool isLooping() const { return looping_; }
    void SetIsLooping(bool looping) { looping_ = looping; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Where the sound of `track` goes (only track 0 is played).
    void SetTargetAudioSource(unsigned short track, AudioSource* source);
    AudioSource* GetTargetAudioSource(unsigned short track) const;

    // Opens the clip's decoder ahead of Play, so the first picture is at hand.
    void Prepare();
    bool isPrepared() const { return decoder_ != nullptr; }
    // From the start (a playing player starts again); without a clip nothing plays.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    double time() const { return time_; }
    void SetTime(double seconds);

    // Raised when the clip reaches its end (each time round when looping).
    CallbackList<VideoPlayer*> loopPointReached;

    // The current picture, decoded now if it is not yet; nullptr without a clip.
    Texture2D* texture() const;
    // How many pictures went into the texture since the clip was set.
    long picturesShown() const { return picturesShown_; }

    void CollectDrawItems(DrawCollector& collector) const override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;

    // Moves every playing player on by `seconds` (the engine's update hook calls it each frame).
    static void AdvanceAll(double seconds);

  private:
    void Advance(double seconds);
    void Open() const;

    std::shared_ptr<VideoClip> clip_;
    bool looping_ = false;
    bool playOnAwake_ = false;
    Ref<AudioSource> audioTarget_;
    bool playing_ = false;
    double time_ = 0.0;
    mutable std::unique_ptr<internal::VideoDecoder> decoder_;
    mutable std::shared_ptr<Texture2D> texture_;
    mutable long shownPicture_ = -1;
    mutable long picturesShown_ = 0;
    mutable std::vector<Color32> scratch_;
};

} // namespace engine
