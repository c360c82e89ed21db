/*
 * Finds the stains beneath the tool's point, clears a disc of dirty pixels on them and switches
 * one audio source between an idle loop and wiping sounds. Wipe and IsOverStain both begin with
 * Cast, which refills the shared Hits and HitCount, so a result lasts only until the next query.
 * Both then walk a disc round the hits with WalkDisc: one clears flags through Stain::WipePixel,
 * the other stops at the first dirty pixel. The sound methods run apart from the wiping.
 */
#include "game/gameplay/cleaning/CleaningTool.h"

#include "engine/ClassRegistry.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/math/Random.h"
#include "game/core/GameEvents.h"
#include "game/core/ISfxPlayer.h"
#include "game/core/PersistentService.h"
#include "game/gameplay/cleaning/Stain.h"

#include <algorithm>
#include <cmath>

namespace gloamwick {

GLOAMWICK_CLASS(CleaningTool, engine::MonoBehaviour) {}

namespace {

// Visits the disc of radius r around (cx, cy) on a stain's picture, folded onto its border where it
// reaches past the edge; `visit` returns true to stop the walk. True when it was stopped.
template <class Visit> bool WalkDisc(int size, int cx, int cy, int r, Visit&& visit) {
    // Needs a size of at least 1, which Stain::UvAt ensures by refusing smaller stains. Folding
    // and mirroring can hand the same pixel to visit more than once, so visit must tolerate
    // repeats.
    const auto clamp = [size](int value) { return std::clamp(value, 0, size - 1); };
    for (int k = 0; k <= r; ++k) {
        // Half the height of the column k pixels from the centre, rounded up: for r = 2 the
        // columns 0, 1 and 2 reach 2, 2 (from 1.73) and 0 pixels. A radius of 0 visits the centre
        // alone.
        const int rows = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(r * r - k * k))));
        for (int l = 0; l <= rows; ++l) {
            const int x1 = clamp(cx + k), x2 = clamp(cx - k), y1 = clamp(cy + l), y2 = clamp(cy - l);
            if (visit(x1, y1) || visit(x2, y1) || visit(x1, y2) || visit(x2, y2)) return true;
        }
    }
    return false;
}

} // namespace

void CleaningTool::VisitFields(engine::FieldVisitor& v) {
    engine::MonoBehaviour::VisitFields(v);
    v.Field("BrushRadius", BrushRadius);
    v.Field("StainLayers", StainLayers);
    v.Field("Sound", Sound);
    v.Field("IdleClip", IdleClip);
    v.Field("WorkClips", WorkClips);
    v.Field("Active", Active);
    v.Field("WipeColour", WipeColour);
}

void CleaningTool::Awake() {
    CachedTransform = transform();
    Hits = {};
}

// Works before Awake too, by falling back to transform(). Const because only the mutable Hits and
// HitCount change.
int CleaningTool::Cast() const {
    HitCount = 0;
    const engine::Transform* origin = CachedTransform != nullptr ? CachedTransform : transform();
    const engine::Vector3 from = origin->position();
    for (Stain* stain : Stain::Active()) {
        if (HitCount == kMaxHits) break;
        if ((StainLayers.value & (1 << stain->gameObject()->layer())) == 0) continue;
        // Only stains at the tool's z or up to kReach beyond it count: from z 0, a stain at 0.1 is
        // hit, while those at -0.1 and 0.8 are passed over.
        const float depth = stain->transform()->position().z - from.z;
        if (depth < 0.0f || depth > kReach) continue;
        engine::Vector2 uv;
        if (!stain->UvAt(engine::Vector2(from.x, from.y), uv)) continue;
        // Truncated toward zero, then kept on the picture: a hit on the far edge (u = 1) is its last pixel.
        const int cx =
            std::clamp(static_cast<int>(uv.x * static_cast<float>(stain->Size)), 0, stain->Size - 1);
        const int cy =
            std::clamp(static_cast<int>(uv.y * static_cast<float>(stain->Size)), 0, stain->Size - 1);
        Hits[static_cast<std::size_t>(HitCount++)] = Hit{stain, cx, cy, depth};
    }
    // Stable, so stains at equal depth keep their order from Stain::Active.
    std::stable_sort(Hits.begin(), Hits.begin() + HitCount,
                     [](const Hit& a, const Hit& b) { return a.depth < b.depth; });
    return HitCount;
}

bool CleaningTool::Wipe() {
    if (Cast() == 0) return false;
    bool any = false;
    for (int i = 0; i < HitCount; ++i) {
        Stain& stain = *Hits[static_cast<std::size_t>(i)].stain;
        int count = 0;
        // The visitor returns false to cover the whole disc. WipePixel refuses a pixel whose flag
        // is already cleared, so folded repeats are counted once.
        WalkDisc(stain.Size, Hits[i].cx, Hits[i].cy, std::max(0, BrushRadius), [&](int x, int y) {
            if (stain.WipePixel(x, y, WipeColour)) {
                ++count;
                any = true;
            }
            return false;
        });
        if (!any) continue;
        stain.Texture->Apply(false);
        GameEvents::RaisePixelsWiped(count);
    }
    return any;
}

bool CleaningTool::IsOverStain() const {
    if (Cast() == 0) return false;
    // Half the brush, truncated: 20 gives 10 and 21 also gives 10. A stain touched only by the
    // brush's outer ring is therefore wiped by Wipe but not reported here.
    const int radius = std::max(0, static_cast<int>(static_cast<float>(BrushRadius) * 0.5f));
    for (int i = 0; i < HitCount; ++i) {
        const Stain& stain = *Hits[static_cast<std::size_t>(i)].stain;
        if (WalkDisc(stain.Size, Hits[i].cx, Hits[i].cy, radius,
                     [&](int x, int y) { return stain.IsDirty(x, y); }))
            return true;
    }
    return false;
}

void CleaningTool::StartLoop() {
    engine::AudioSource* source = Sound.get();
    if (source == nullptr) return;
    source->SetClip(IdleClip);
    source->SetLoop(true);
    if (ISfxPlayer* audio = PersistentService<ISfxPlayer>())
        audio->PlayEmitterOf(source->gameObject(), false, 0.0f);
}

// Active is cleared even when there is no source or audio service.
void CleaningTool::StopLoop() {
    if (engine::AudioSource* source = Sound.get())
        if (ISfxPlayer* audio = PersistentService<ISfxPlayer>()) audio->StopEmitterOf(source->gameObject());
    Active = false;
}

void CleaningTool::SetActiveSound(bool working) {
    engine::AudioSource* source = Sound.get();
    if (source == nullptr) return;
    std::shared_ptr<engine::AudioClip> next;
    if (working) {
        // A wiping sound still running plays to its end; the next one follows it.
        if (source->clip() != IdleClip && source->isPlaying()) return;
        // With no wiping clips the idle loop is left running.
        if (WorkClips.empty()) return;
        next =
            WorkClips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(WorkClips.size())))];
    } else {
        // Whatever plays (idle loop or a wiping sound) runs on; the loop comes back after it.
        if (source->isPlaying()) return;
        next = IdleClip;
    }
    ISfxPlayer* audio = PersistentService<ISfxPlayer>();
    // The emitter is stopped only for a change of clip; replaying the same clip needs no stop.
    if (source->clip() != next && audio != nullptr) audio->StopEmitterOf(source->gameObject());
    source->SetClip(next);
    // Wiping clips play once, so isPlaying can turn false and let the next clip or the idle loop
    // in.
    source->SetLoop(!working);
    if (audio != nullptr) audio->PlayEmitterOf(source->gameObject(), false, 0.0f);
}

} // namespace gloamwick
