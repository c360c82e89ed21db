// A radio's clip alternates at every use and starts on the alternate clip; a use while it is out of
// offer leaves the clip alone.
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/GameManager.h"
#include "game/gameplay/interaction/ClipToggleInteractable.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace gloamwick::testing {
namespace {

class ClipToggle : public TestWorld {
  protected:
    ClipToggle() { Make("Persistent")->AddComponent<GameManager>(); }
};

TEST_F(ClipToggle, TheClipAlternatesAtEveryUse) {
    const auto music = engine::AudioClip::Create("music", 22050, 1, 22050);
    const auto static_ = engine::AudioClip::Create("static", 22050, 1, 22050);
    engine::GameObject* radio = Make("Radio");
    auto* source = radio->AddComponent<engine::AudioSource>();
    source->SetClip(music);
    auto* toggle = radio->AddComponent<ClipToggleInteractable>();
    toggle->AlternateClip = static_;
    Step(1);
    EXPECT_EQ(source->clip(), static_) << "it starts on the alternate clip";
    toggle->Use();
    EXPECT_EQ(source->clip(), music);
    ASSERT_TRUE(toggle->Suspended) << "closed while its use runs";
    toggle->Use();
    EXPECT_EQ(source->clip(), music);
    toggle->Suspended = false;
    toggle->Use();
    EXPECT_EQ(source->clip(), static_);
}

} // namespace
} // namespace gloamwick::testing
