/*
 * Plays a video clip as a picture over the camera on the same object, with its sound on an
 * optional audio source. One Update hook advances the clocks of the enabled players; pictures are
 * decoded later, when texture() is asked for one, so time passes even if nothing is drawn. The
 * decoder opens on first need and stays open until the clip changes. The sound runs on its own
 * source and is only started, stopped or repositioned along with the clock.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/ClassRegistry.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/DrawCollector.h"
#include "engine/rendering/RenderGeometry.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/video/VideoClip.h"
#include "engine/video/internal/VideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

GLOAMWICK_CLASS(VideoPlayer, Renderer) {}

namespace {

std::vector<VideoPlayer*>& Enabled() {
    static std::vector<VideoPlayer*> players;
    return players;
}

// The hook is added once, when the first player is enabled, and serves all players. It uses
// unscaled time, so the time scale does not slow a video.
void EnsureHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::AddHook(FramePhase::Update, [] { VideoPlayer::AdvanceAll(Time::unscaledDeltaTime()); });
}

} // namespace

VideoPlayer::VideoPlayer() {
    SetSharedMaterial(SpriteRenderer::DefaultMaterial());
}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
    if (clip == clip_) return;
    // Stop() has to run before clip_ changes, because it recognises its own sound by comparing the
    // source's clip with the old clip's audio.
    Stop();
    clip_ = std::move(clip);
    decoder_.reset();
    texture_.reset();
    shownPicture_ = -1;
    picturesShown_ = 0;
}

// Only track 0 is supported: other tracks are ignored here and read back as nullptr.
void VideoPlayer::SetTargetAudioSource(unsigned short track, AudioSource* source) {
    if (track == 0) audioTarget_ = source;
}

AudioSource* VideoPlayer::GetTargetAudioSource(unsigned short track) const {
    return track == 0 ? audioTarget_.get() : nullptr;
}

// Does nothing once a decoder is open. After a failure decoder_ stays null and texture() returns
// nullptr.
void VideoPlayer::Open() const {
    if (decoder_ || !clip_) return;
    try {
        decoder_ = internal::VideoDecoder::Open(clip_->bytes());
    } catch (const std::runtime_error& e) {
        // The clip decoded when it loaded; a failure now is logged and shows nothing.
        Debug::LogError("VideoPlayer: " + clip_->assetPath() + ": " + e.what());
    }
}

void VideoPlayer::Prepare() {
    Open();
}

// Starts from the beginning each time, even when already playing.
void VideoPlayer::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("VideoPlayer: Play on a disabled player plays nothing");
        return;
    }
    Open();
    playing_ = true;
    time_ = 0.0;
    if (AudioSource* source = audioTarget_.get(); source != nullptr && clip_->audio()) {
        source->SetClip(clip_->audio());
        source->Play();
    }
}

// The source is stopped only if this player was playing and the source still holds this clip's
// audio, so a sound given to it since then plays on.
void VideoPlayer::Stop() {
    const bool was = playing_;
    playing_ = false;
    time_ = 0.0;
    if (was)
        if (AudioSource* source = audioTarget_.get();
            source != nullptr && clip_ && source->clip() == clip_->audio())
            source->Stop();
}

// The time is kept within 0 and the clip's length, or at 0 without a clip. The sound follows only
// while playing.
void VideoPlayer::SetTime(double seconds) {
    const double length = clip_ ? clip_->length() : 0.0;
    time_ = std::clamp(seconds, 0.0, length);
    if (AudioSource* source = audioTarget_.get();
        source != nullptr && playing_ && clip_ && source->clip() == clip_->audio())
        source->SetTime(static_cast<float>(time_));
}

void VideoPlayer::Advance(double seconds) {
    if (!playing_ || !clip_) return;
    time_ += seconds;
    const double length = clip_->length();
    if (time_ < length) return;
    if (looping_) {
        // Keeps the overshoot: in a 10 second clip, 9.9 plus a step of 0.3 continues at 0.2. The
        // sound is started again alongside.
        time_ = std::fmod(time_, length);
        if (AudioSource* source = audioTarget_.get(); source != nullptr && source->clip() == clip_->audio())
            source->Play();
    } else {
        // A clip that does not loop rests at its end, so its last position stays current until
        // Play, Stop or SetTime.
        time_ = length;
        playing_ = false;
    }
    // Raised at the end of both looping and single playback, once per step however many lengths it
    // spans. It comes last so that a handler sees the settled state and may call Play or Stop
    // itself.
    loopPointReached.Raise(this);
}

// A player first enabled by a handler during the walk is not in the copy and starts to advance
// with the next call.
void VideoPlayer::AdvanceAll(double seconds) {
    // A handler may stop, start or destroy players: walk a copy and skip the ones that left.
    const std::vector<VideoPlayer*> players = Enabled();
    std::vector<Ref<VideoPlayer>> refs(players.begin(), players.end());
    for (const Ref<VideoPlayer>& player : refs)
        if (VideoPlayer* p = player.get())
            if (std::find(Enabled().begin(), Enabled().end(), p) != Enabled().end()) p->Advance(seconds);
}

Texture2D* VideoPlayer::texture() const {
    if (!clip_) return nullptr;
    Open();
    if (!decoder_) return nullptr;
    // The small addition absorbs rounding: a product of 2.9999999999 counts as picture 3, not 2.
    // While the number stays the same, the texture is reused without decoding.
    const long picture = static_cast<long>(std::floor(time_ * clip_->frameRate() + 1e-6));
    if (picture != shownPicture_ || !texture_) {
        // On a failed decode the previous picture stays up, or nullptr if there was none;
        // shownPicture_ is unchanged, so the next call tries again.
        if (!decoder_->PictureAt(time_, scratch_)) return texture_.get();
        if (!texture_ || texture_->width() != decoder_->width() || texture_->height() != decoder_->height()) {
            texture_ = std::make_shared<Texture2D>(decoder_->width(), decoder_->height(),
                                                   TextureFormat::RGBA32, false);
            texture_->SetName(clip_->assetPath());
        }
        texture_->SetPixels32(scratch_);
        texture_->Apply(false);
        shownPicture_ = picture;
        ++picturesShown_;
    }
    return texture_.get();
}

// A stopped player whose decoder is open still draws the picture at its current time; one that was
// never opened draws nothing.
void VideoPlayer::CollectDrawItems(DrawCollector& collector) const {
    if (!clip_ || (!playing_ && !decoder_)) return;
    // Nobody looks at the pictures of a plain headless run: they are left undecoded.
    if (!RenderSystem::DrawsPictures()) return;
    const Camera* camera = GetComponent<Camera>();
    if (camera == nullptr) return;
    const Texture2D* picture = texture();
    if (picture == nullptr) return;
    const Vector3 at = camera->transform()->position();
    // The quad fills the orthographic view: size 5 with aspect 2 gives half extents of 10 by 5.
    const float halfHeight = camera->orthographicSize();
    const float halfWidth = halfHeight * camera->aspect();
    const float z = at.z + 1.0f; // just in front of the camera: over everything it sees
    DrawItem& item = collector.Add(*this, DrawItem::Kind::Quad, z);
    item.corners = {
        Vector3(at.x - halfWidth, at.y - halfHeight, z), Vector3(at.x + halfWidth, at.y - halfHeight, z),
        Vector3(at.x + halfWidth, at.y + halfHeight, z), Vector3(at.x - halfWidth, at.y + halfHeight, z)};
    // Listed in the same order as the corners, counterclockwise from the lower left; the two lists
    // must change together.
    item.uvs = {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};
    RenderGeometry::ApplyMaterial(item, sharedMaterial().get(), Color::white(), picture);
}

// With playOnAwake_ set, each enabling restarts the clip, not just the first.
void VideoPlayer::OnEnable() {
    Renderer::OnEnable();
    EnsureHooked();
    Enabled().push_back(this);
    if (playOnAwake_) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
    std::erase(Enabled(), this);
    Renderer::OnDisable();
}

// The target audio source is not visited here, so it has to be set from code.
void VideoPlayer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("clip", clip_);
    v.Field("isLooping", looping_);
    v.Field("playOnAwake", playOnAwake_);
}

} // namespace engine
