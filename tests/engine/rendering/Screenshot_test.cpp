// Seeing a frame: a small scene built in code, drawn by the software renderer into a PNG.
#include "tests/support/TestWorld.h"

#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/LineRenderer.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/sdl/Screenshots.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace engine;

namespace {

// Point filtering keeps the colour unblended at the edges, so pixels can be compared exactly.
// Apply is needed because pixels that were only set do not show in a picture.
std::shared_ptr<Texture2D> Solid(Color32 colour, int size = 4) {
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(size * size), colour));
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    return texture;
}

class ScreenshotTest : public gloamwick::testing::TestWorld {
  protected:
    ScreenshotTest() {
        Screen::SetResolution(80, 60);
        // The test's name is part of the folder's, so tests of one run do not write over each
        // other's pictures.
        dir = std::filesystem::temp_directory_path() /
              ("gloamwick-shots-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // 10 pixels to a unit: the view is 8 × 6 units around the origin.
        auto* camera = Make("Main Camera")->AddComponent<Camera>();
        camera->gameObject()->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 0, -10});
        // Size 3 means 6 units of height on 60 pixels, which gives the 10 pixels to a unit used
        // for every coordinate below.
        camera->SetOrthographicSize(3.0f);
        camera->SetBackgroundColor(Color(0, 0, 1, 1));
    }
    ~ScreenshotTest() override {
        Screen::SetResolution(1024, 768);
        // After a failure the folder stays, so that the pictures can be looked at.
        if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
    }

    // The rectangle is fixed at 4 × 4 pixels, so the texture must be at least that large.
    SpriteRenderer* Square(Vector3 at, std::shared_ptr<Texture2D> texture, int order = 0) {
        auto* r = Make("square")->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Create(texture, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 2.0f)); // 2 × 2 units
        r->SetSortingOrder(order);
        r->transform()->SetPosition(at);
        return r;
    }
    // The PNG read back, and its pixel at (x, y) from the top-left corner.
    std::shared_ptr<Texture2D> Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses round the first argument keep the line from being parsed as a
        // function declaration. A file that cannot be opened yields no bytes.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        // The 1 × 1 size is only a start: LoadImage gives the texture the size of the PNG.
        auto picture = std::make_shared<Texture2D>(1, 1);
        EXPECT_TRUE(picture->LoadImage(bytes)) << file;
        return picture;
    }
    static Color32 At(const std::shared_ptr<Texture2D>& picture, int x, int y) {
        // Texture rows count from the bottom and picture rows from the top, so in a picture 60
        // high y = 5 is texture row 54.
        return picture->GetPixel(x, picture->height() - 1 - y);
    }

    std::filesystem::path dir;
};

const Color32 kBlue(0, 0, 255, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kWhite(255, 255, 255, 255);

TEST_F(ScreenshotTest, AFrameIsDrawnInSortingOrderWithTheCamerasView) {
    auto red = Solid(kRed), green = Solid(kGreen);
    // Covers pixels 10 to 30 across. The tinted square covers 20 to 40, so x = 15 shows red alone
    // and x = 30 the tint.
    Square({-2, 0, 0}, red);
    Square({2, 1, 0}, green);
    // Overlapping the red one: the higher order is drawn over it, tinted half dark.
    auto* over = Square({-1, 0, 0}, Solid(kWhite), 1);
    over->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
    auto* line = Make("line")->AddComponent<LineRenderer>();
    // At y = −2.5 with a width of 0.4 the line fills about 4 pixel rows around row 55.
    line->SetPositions({{-4, -2.5f, 0}, {4, -2.5f, 0}});
    line->SetStartWidth(0.4f);
    line->SetEndWidth(0.4f);
    line->SetStartColor(Color::green());
    line->SetEndColor(Color::green());

    Screenshots::Request(2, (dir / "frame.png").string());
    // One step more than the requested frame 2, so the picture has been taken when Finish is asked
    // for problems.
    Step(3);
    EXPECT_TRUE(Screenshots::Finish().empty());
    const auto picture = Read(dir / "frame.png");
    EXPECT_EQ(picture->width(), 80);
    EXPECT_EQ(picture->height(), 60);
    // World (x, y) is pixel (40 + 10x, 30 − 10y).
    EXPECT_EQ(At(picture, 15, 30), Color32(kRed));               // the red square's own part
    // Half of white is 127.5, rounded up to 128.
    EXPECT_EQ(At(picture, 30, 30), Color32(128, 128, 128, 255)); // the tinted square over it
    EXPECT_EQ(At(picture, 60, 20), Color32(kGreen));             // the green square, one unit up
    EXPECT_EQ(At(picture, 75, 5), Color32(kBlue));               // background
    EXPECT_EQ(At(picture, 40, 55), Color32(kGreen));             // the line along the bottom
}

TEST_F(ScreenshotTest, TexturePixelsShowOnlyOnceApplied) {
    auto texture = Solid(kRed);
    Square({0, 0, 0}, texture);
    Step();
    ASSERT_TRUE(Screenshots::Capture((dir / "first.png").string()));
    texture->SetPixels32(std::vector<Color32>(16, kGreen));
    // Taken between SetPixels32 and Apply, so it must still show red. No Step runs between the
    // captures: the applied pixels alone make the difference.
    ASSERT_TRUE(Screenshots::Capture((dir / "before.png").string()));
    texture->Apply();
    ASSERT_TRUE(Screenshots::Capture((dir / "after.png").string()));
    EXPECT_EQ(At(Read(dir / "first.png"), 40, 30), Color32(kRed));
    EXPECT_EQ(At(Read(dir / "before.png"), 40, 30), Color32(kRed));
    EXPECT_EQ(At(Read(dir / "after.png"), 40, 30), Color32(kGreen));
}

TEST_F(ScreenshotTest, APictureFromAPngShowsUpTheWayItIsStored) {
    // quadrants.png, as stored: red, green on the top row; blue, white below.
    auto texture = Read(std::filesystem::path(GLOAMWICK_TEST_DATA_DIR) / "quadrants.png");
    texture->SetFilterMode(FilterMode::Point);
    auto* r = Make("picture")->AddComponent<SpriteRenderer>();
    // At 10 pixels to a unit the picture covers 20 to 60 across and 10 to 50 down, so the points
    // read below are the centres of its four quarters.
    r->SetSprite(Sprite::Create(texture, Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f), 0.5f)); // 4 × 4 units
    Step();
    ASSERT_TRUE(Screenshots::Capture((dir / "quadrants.png").string()));
    const auto picture = Read(dir / "quadrants.png");
    EXPECT_EQ(At(picture, 30, 20), Color32(kRed));
    EXPECT_EQ(At(picture, 50, 20), Color32(kGreen));
    EXPECT_EQ(At(picture, 30, 40), Color32(kBlue));
    EXPECT_EQ(At(picture, 50, 40), Color32(kWhite));
    // Mirrored, the right half comes first.
    r->SetFlipX(true);
    // Captured without another Step, so the flip has to show in the frame already built.
    ASSERT_TRUE(Screenshots::Capture((dir / "mirrored.png").string()));
    EXPECT_EQ(At(Read(dir / "mirrored.png"), 30, 20), Color32(kGreen));
}

TEST_F(ScreenshotTest, RunRequestsNameTheirFramesAndReportWhatWasNotTaken) {
    // Frames count from 1 to the length of the run: 0 and 11 are both refused for a run of 10.
    EXPECT_THROW(Screenshots::RequestForRun((dir / "x.png").string(), {0}, 10), std::invalid_argument);
    EXPECT_THROW(Screenshots::RequestForRun((dir / "x.png").string(), {11}, 10), std::invalid_argument);
    // Each frame's number goes into the file name before the extension, giving shot-2.png and
    // shot-4.png.
    Screenshots::RequestForRun((dir / "shot.png").string(), {2, 4}, 10);
    // The folder is never made, so writing fails at frame 3. The problem must be kept for Finish
    // and not stop frame 4.
    Screenshots::Request(3, (dir / "missing-folder" / "shot.png").string());
    // Five steps never reach frame 50, so this request is still open at the end.
    Screenshots::Request(50, (dir / "late.png").string());
    Step(5);
    EXPECT_TRUE(std::filesystem::exists(dir / "shot-2.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "shot-4.png"));
    const std::vector<std::string> problems = Screenshots::Finish();
    // Stops the test unless there are exactly two, as both are read by index below.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("missing-folder"), std::string::npos);
    EXPECT_NE(problems[1].find("late.png"), std::string::npos);
    // Finish hands over its problems once; a second call has nothing left to report.
    EXPECT_TRUE(Screenshots::Finish().empty());
}

} // namespace
