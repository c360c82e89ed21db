// A camera's image effects as the screenshots draw them: grey, saturation and the vortex over the
// camera's finished picture, the UI left out of them.
#include "tests/support/TestWorld.h"

#include "engine/content/Sprite.h"
#include "engine/content/Texture2D.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderSystem.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/Shader.h"
#include "engine/rendering/SpriteRenderer.h"
#include "engine/rendering/sdl/ImageEffectPass.h"
#include "engine/rendering/sdl/SoftwareRenderTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

using namespace engine;

namespace {

// What the game's image-effect components hand the camera: a material.
struct Effect final : ImageEffect {
    explicit Effect(const char* shader) : material(std::make_shared<Material>(Shader::Find(shader))) {}
    const Material* imageEffectMaterial() const override { return material.get(); }
    std::shared_ptr<Material> material;
};

const Color32 kBlue(0, 0, 255, 255), kRed(255, 0, 0, 255), kYellow(255, 220, 0, 255);

std::shared_ptr<Texture2D> Solid(Color32 colour) {
    auto texture = std::make_shared<Texture2D>(4, 4);
    texture->SetPixels32(std::vector<Color32>(16, colour));
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    return texture;
}

Color32 Grey(Color32 c) {
    const auto y = static_cast<std::uint8_t>(std::lround(ImageEffectPass::Luminance(c)));
    return Color32(y, y, y, 255);
}

class ImageEffectsTest : public gloamwick::testing::TestWorld {
  protected:
    // 80 × 60 pixels, 10 to a unit: world (x, y) is pixel (40 + 10x, 30 − 10y). A blue background,
    // a red square of 2 units right of the centre (pixels 45..65 × 20..40) and a yellow one at the
    // left edge.
    ImageEffectsTest() {
        Screen::SetResolution(80, 60);
        camera = Make("Main Camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({0, 0, -10});
        camera->SetOrthographicSize(3.0f);
        camera->SetBackgroundColor(Color(0, 0, 1, 1));
        Square({1.5f, 0, 0}, kRed);
        Square({-3.5f, 2, 0}, kYellow);
    }
    ~ImageEffectsTest() override { Screen::SetResolution(1024, 768); }

    void Square(Vector3 at, Color32 colour) {
        auto* r = Make("square")->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::Create(Solid(colour), Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 2.0f));
        r->transform()->SetPosition(at);
    }
    // The frame as the screenshots draw it.
    SoftwareRenderTarget& Shot() {
        Step();
        target.Draw(RenderSystem::currentFrame());
        return target;
    }

    Camera* camera = nullptr;
    SoftwareRenderTarget target{80, 60};
};

TEST_F(ImageEffectsTest, GreyAndSaturationTakeTheColourOutOfTheCamerasPicture) {
    struct Case {
        const char* shader;
        const char* property;
        float value;
        float keep; // of each pixel's colour over its grey
    };
    const Case cases[] = {{"Hidden/GrayScale", "_Amount", 1.0f, 0.0f},
                          {"Hidden/GrayScale", "_Amount", 0.0f, 1.0f},
                          {"Hidden/GrayScale", "_Amount", 0.5f, 0.5f},
                          {"Hidden/ColorCorrection", "_Saturation", 0.0f, 0.0f},
                          {"Hidden/ColorCorrection", "_Saturation", 1.0f, 1.0f},
                          {"Hidden/ColorCorrection", "_Saturation", 0.25f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shader) + " " + c.property + " " + std::to_string(c.value));
        Effect effect(c.shader);
        effect.material->SetFloat(c.property, c.value);
        camera->AddImageEffect(&effect);
        SoftwareRenderTarget& shot = Shot();
        for (auto [x, y, colour] : {std::tuple{55, 30, kRed}, {5, 10, kYellow}, {20, 50, kBlue}}) {
            const Color32 grey = Grey(colour), seen = shot.PixelAt(x, y);
            auto mix = [&](std::uint8_t from, std::uint8_t to) {
                return static_cast<int>(std::lround(from + (to - from) * c.keep));
            };
            EXPECT_NEAR(seen.r, mix(grey.r, colour.r), 1) << x << "," << y;
            EXPECT_NEAR(seen.g, mix(grey.g, colour.g), 1) << x << "," << y;
            EXPECT_NEAR(seen.b, mix(grey.b, colour.b), 1) << x << "," << y;
        }
        camera->RemoveImageEffect(&effect);
    }
}

TEST_F(ImageEffectsTest, SaturationNoneIsTheGreyPictureAndTheUiStaysInColour) {
    // A red plate on a screen canvas, over the effects.
    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>()->SetReferenceResolution(Vector2(80, 60));
    canvas->AddComponent<RectTransform>();
    GameObject* plate = Make("Plate", canvas->transform());
    plate->AddComponent<RectTransform>()->SetSizeDelta(Vector2(10, 10));
    plate->AddComponent<Image>()->SetColor(Color::red());

    Effect grey("Hidden/GrayScale");
    camera->AddImageEffect(&grey);
    std::vector<Color32> greyPicture;
    const SoftwareRenderTarget& first = Shot();
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            greyPicture.push_back(first.PixelAt(x, y));
    camera->RemoveImageEffect(&grey);

    Effect saturation("Hidden/ColorCorrection");
    saturation.material->SetFloat("_Saturation", 0.0f);
    camera->AddImageEffect(&saturation);
    SoftwareRenderTarget& shot = Shot();
    int differ = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            differ += shot.PixelAt(x, y) != greyPicture[static_cast<std::size_t>(y) * 80 + x];
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(shot.PixelAt(40, 30), kRed);       // the UI over the grey picture
    EXPECT_EQ(shot.PixelAt(55, 25), Grey(kRed)); // the camera's red square, grey
    EXPECT_EQ(shot.PixelAt(20, 50), Grey(kBlue));
}

TEST_F(ImageEffectsTest, TheVortexTurnsThePictureRoundItsCentreWithinItsRadius) {
    EXPECT_EQ(Shot().PixelAt(40, 15), kBlue); // above the centre, before the twist
    Effect vortex("Hidden/Vortex");
    vortex.material->SetFloat("_RadiusX", 0.5f);
    vortex.material->SetFloat("_RadiusY", 0.5f);
    // 15 pixels above the centre is 0.48 of the way out: turned by 340 × 0.52² ≈ 91 degrees.
    vortex.material->SetFloat("_Angle", 340.0f);
    camera->AddImageEffect(&vortex);
    SoftwareRenderTarget& turned = Shot();
    EXPECT_EQ(turned.PixelAt(40, 15), kRed);   // the red square, brought round from the right
    EXPECT_EQ(turned.PixelAt(55, 30), kBlue);  // and gone from where it lay
    EXPECT_EQ(turned.PixelAt(5, 10), kYellow); // outside the radius nothing moves
    EXPECT_EQ(turned.PixelAt(40, 45), kBlue);  // below: the other way round, the empty left

    // The other way round: what lies left of the centre (nothing) comes up.
    vortex.material->SetFloat("_Angle", -340.0f);
    EXPECT_EQ(Shot().PixelAt(40, 15), kBlue);
    EXPECT_EQ(Shot().PixelAt(40, 45), kRed);

    // The centre moved: the twist goes with it, and the old centre's surroundings stay put.
    vortex.material->SetFloat("_Angle", 340.0f);
    vortex.material->SetFloat("_CenterX", 0.9f);
    vortex.material->SetFloat("_RadiusX", 0.1f);
    vortex.material->SetFloat("_RadiusY", 0.1f);
    EXPECT_EQ(Shot().PixelAt(55, 30), kRed);
    camera->RemoveImageEffect(&vortex);
}

TEST_F(ImageEffectsTest, AnEffectOfAnotherShaderLeavesThePictureAsItIs) {
    Effect other("Sprites/Default");
    camera->AddImageEffect(&other);
    SoftwareRenderTarget& shot = Shot();
    EXPECT_EQ(shot.PixelAt(55, 30), kRed);
    EXPECT_EQ(shot.PixelAt(20, 50), kBlue);
    camera->RemoveImageEffect(&other);
}

} // namespace
