// A video clip is checked when it loads (its size, rate and length, its first picture, its sound):
// one that loads has a length and a size the player can use.
#include "tests/fuzz/FuzzAsset.h"

#include "engine/video/VideoClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloamwick::fuzz;
    SetUpOnce();
    engine::ContentFolder::SetRoot(ContentDir());
    Write(ContentDir(), "fuzz.webm", Text(data, size));
    std::shared_ptr<engine::VideoClip> clip;
    ExpectLoadOrContentError("fuzz.webm",
                             [&] { clip = engine::Resources::Load<engine::VideoClip>("fuzz.webm"); });
    if (clip != nullptr && (!(clip->length() > 0.0) || clip->width() <= 0 || clip->height() <= 0))
        Fail("a loaded clip has no length or no size");
    ClearAndCheckFolder();
    return 0;
}
