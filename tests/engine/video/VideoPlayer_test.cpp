// Video clips and the video player: the game's clips decode to the pictures their tool drew, a
// broken file is a content error naming it, the player keeps the clip's time on the engine clock
// without decoding pictures in a headless run, ends (or loops) once per pass and plays the sound.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentException.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Camera.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
// Built from the source folder given at compile time, so the tests find the clips whatever the
// working directory is.
const fs::path kContent = fs::path(GLOAMWICK_SOURCE_DIR) / "content";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, not as an error, so callers that care must check for that.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<VideoClip> LoadClip(const std::string& name) {
    const std::string bytes = ReadFile(kContent / "video" / name);
    // Load gets a view of bytes, which is gone when this function returns, while the clip lives on
    // with the caller.
    return VideoClip::Load({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                           "video/" + name);
}

// A margin of 14 levels per channel allows for the colour shift of video compression; alpha is not
// compared.
void ExpectNear(Color32 pixel, int r, int g, int b) {
    EXPECT_NEAR(pixel.r, r, 14);
    EXPECT_NEAR(pixel.g, g, 14);
    EXPECT_NEAR(pixel.b, b, 14);
}

class VideoPlayerTest : public gloamwick::testing::TestWorld {
  protected:
    VideoPlayerTest() {
        GameObject* rig = Make("Camera");
        rig->AddComponent<Camera>();
        player = rig->AddComponent<VideoPlayer>();
    }
    VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, TheClipsDecodeToThePicturesTheirToolDrew) {
    const std::shared_ptr<VideoClip> clip = LoadClip("Intro01.webm");
    EXPECT_EQ(clip->width(), 160);
    EXPECT_EQ(clip->height(), 96);
    EXPECT_NEAR(clip->frameRate(), 12.0, 0.01);
    EXPECT_NEAR(clip->length(), 2.0, 0.05);
    ASSERT_NE(clip->audio(), nullptr);
    EXPECT_EQ(clip->audio()->frequency(), 48000);
    EXPECT_NEAR(clip->audio()->length(), 2.0f, 0.05f);

    player->SetClip(clip);
    player->Play();
    const Texture2D* picture = player->texture();
    ASSERT_NE(picture, nullptr);
    // The marker block sits in the top-left corner (textures count rows from the bottom).
    ExpectNear(picture->pixelData()[(95 - 10) * 160 + 10], 200, 40, 40);
    // The light starts at (30, 60) from the top and has drifted right by a second in.
    ExpectNear(picture->pixelData()[(95 - 60) * 160 + 30], 250, 200, 90);
    // No frames are stepped in this test, so only SetTime moves the clip, and each picture belongs
    // to an exact time.
    player->SetTime(1.0);
    picture = player->texture();
    // This is the same pixel as before, (95 - 60) * 160 + 30 = 5630, now dark because the light
    // has moved off it.
    ExpectNear(picture->pixelData()[(95 - 60) * 160 + 30], 24, 20, 40);
    player->SetTime(0.0);
    ExpectNear(player->texture()->pixelData()[(95 - 60) * 160 + 30], 250, 200, 90); // going back rewinds
    // texture() was asked once at each of three positions: the start, one second in, and the start
    // again. Going back counts as a new picture.
    EXPECT_EQ(player->picturesShown(), 3);
}

TEST(VideoClipFile, ABrokenClipIsAContentErrorNamingTheFile) {
    std::string bytes = ReadFile(kContent / "video" / "Intro02.webm");
    // One input was never a video; the other is a real clip cut to at most 300 bytes, so it begins
    // correctly and then breaks off.
    for (const std::string& broken : {std::string("not a video at all"), bytes.substr(0, 300)}) {
        try {
            VideoClip::Load({reinterpret_cast<const std::uint8_t*>(broken.data()), broken.size()},
                            "video/Broken.webm");
            // Reached only if Load returned. ADD_FAILURE records the failure without leaving the
            // test, so the other input is still tried.
            ADD_FAILURE() << "loaded a broken clip";
        } catch (const ContentException& e) {
            EXPECT_EQ(e.file(), "video/Broken.webm");
            EXPECT_NE(std::string(e.what()).find("video/Broken.webm"), std::string::npos) << e.what();
        }
    }
}

TEST_F(VideoPlayerTest, HeadlessTheTimeRunsOnTheEngineClockAndTheEndIsReachedOnce) {
    player->SetClip(LoadClip("Intro03.webm"));
    auto* source = player->gameObject()->AddComponent<AudioSource>();
    // The source is attached before Play, which is expected to hand it the clip's sound and start
    // it.
    player->SetTargetAudioSource(0, source);
    int ends = 0;
    player->loopPointReached.Add([&ends](VideoPlayer*) { ++ends; });
    player->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), player->clip()->audio());
    // Sixty steps make one second of engine time.
    Step(60);
    EXPECT_NEAR(player->time(), 1.0, 0.02);
    EXPECT_EQ(player->picturesShown(), 0) << "nothing draws, nothing is decoded";
    // 130 steps in all are about 2.17 seconds, which is past the end of the clip.
    Step(70);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->isPlaying());
    // Time running on after the end must not raise the event a second time.
    Step(30);
    EXPECT_EQ(ends, 1);

    player->SetIsLooping(true);
    player->Play();
    // 250 steps are about 4.17 seconds, room for two full passes, which take ends from 1 to 3. The
    // third pass is still under way, so the player is still playing.
    Step(250);
    EXPECT_EQ(ends, 3) << "once each time round";
    EXPECT_TRUE(player->isPlaying());
    player->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST(VideoTool, EncodingAgainGivesTheCheckedInClips) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The clock value in the name gives each run a folder of its own.
    const fs::path out = fs::temp_directory_path() / ("gloamwick-videogen-" + std::to_string(stamp));
    const std::string command = std::string(GLOAMWICK_VIDEOGEN) + " " + out.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : {"Intro01.webm", "Intro02.webm", "Intro03.webm"}) {
        SCOPED_TRACE(name);
        const std::string made = ReadFile(out / "video" / name);
        // ReadFile returns an empty string for a missing file, so without this check two missing
        // files would compare as equal.
        EXPECT_FALSE(made.empty());
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files.
        EXPECT_TRUE(made == ReadFile(kContent / "video" / name));
    }
    fs::remove_all(out);
}

} // namespace
} // namespace engine
