#pragma once
// A level in the making for the cleaning tests: the saved-progress world's persistent object with a
// colour palette (dirt from alpha 0.5), a content folder of its own into which each test draws its
// stain pictures, and the stains and the mop placed by hand. Hub events of the cleaning are counted.
#include "tests/game/core/SaveTestWorld.h"

#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"
#include "engine/rendering/SpriteRenderer.h"
#include "game/core/ColorPalette.h"
#include "game/gameplay/cleaning/CleaningTool.h"
#include "game/gameplay/cleaning/Stain.h"
#include "tools/artgen/Image.h"

#include <filesystem>
#include <vector>

namespace gloamwick::testing {

struct CleaningLog {
    std::vector<int> wiped;
    int goals = 0;
    int spotless = 0;
    int completed = 0;
    static CleaningLog& Get() {
        static CleaningLog log;
        return log;
    }
    static void Wiped(int count) { Get().wiped.push_back(count); }
    static void Goal() { ++Get().goals; }
    static void Spotless() { ++Get().spotless; }
    static void Completed() { ++Get().completed; }
};

class StainWorld : public SaveWorld {
  public:
    static constexpr float kPixelsPerUnit = 10.0f;

    StainWorld()
        : SaveWorld([](engine::GameObject& persistent) {
              persistent.AddComponent<ColorPalette>()->DirtyAlphaThreshold = 0.5f;
          }) {
        previousRoot_ = engine::ContentFolder::root();
        engine::ContentFolder::SetRoot(folder.path() / "content");
        CleaningLog::Get() = {};
        GameEvents::add_PixelsWiped(&CleaningLog::Wiped);
        GameEvents::add_GoalReached(&CleaningLog::Goal);
        GameEvents::add_ProgressCompleted(&CleaningLog::Spotless);
        GameEvents::add_LevelCompleted(&CleaningLog::Completed);
        EXPECT_TRUE(BootAndLoad());
        JumpTo(1);
    }
    ~StainWorld() override {
        GameEvents::remove_PixelsWiped(&CleaningLog::Wiped);
        GameEvents::remove_GoalReached(&CleaningLog::Goal);
        GameEvents::remove_ProgressCompleted(&CleaningLog::Spotless);
        GameEvents::remove_LevelCompleted(&CleaningLog::Completed);
        engine::Resources::UnloadAll();
        engine::ContentFolder::SetRoot(previousRoot_);
    }

    // A square picture under art/stains/: `dirty(x, y)` (rows from the bottom, as textures count)
    // gives the opaque dirt pixels, everything else is fully transparent.
    template <class Dirty> void Picture(const std::string& name, int size, Dirty&& dirty) {
        artgen::Image image(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                image.Set(x, size - 1 - y,
                          dirty(x, y) ? artgen::Rgba{90, 60, 30, 255} : artgen::Rgba{0, 0, 0, 0});
        const std::filesystem::path file = folder.path() / "content" / "art" / "stains" / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(image.WritePng(file));
    }

    // A stain of that picture whose quad is centred on (x, y), 10 pixels to a unit.
    Stain& PlaceStain(const std::string& picture, float x, float y, float z = 0.1f) {
        // Set up asleep, as a scene file would be, and woken with its fields in place.
        engine::GameObject* object = Make("Stain " + picture);
        object->SetActive(false);
        object->transform()->SetPosition(engine::Vector3(x, y, z));
        object->AddComponent<engine::SpriteRenderer>();
        auto* stain = object->AddComponent<Stain>();
        stain->TextureName = picture;
        stain->PixelsPerUnit = kPixelsPerUnit;
        object->SetActive(true);
        return *stain;
    }

    CleaningTool& Mop(float x, float y) {
        if (mop_ == nullptr) mop_ = Make("Cleaning Tool")->AddComponent<CleaningTool>();
        mop_->transform()->SetPosition(engine::Vector3(x, y, 0.0f));
        return *mop_;
    }
    // The world point over pixel (px, py) of a stain of `size` pixels centred on the origin.
    static engine::Vector2 Over(int size, float px, float py) {
        const float half = static_cast<float>(size) / 2.0f;
        return {(px + 0.5f - half) / kPixelsPerUnit, (py + 0.5f - half) / kPixelsPerUnit};
    }

  private:
    CleaningTool* mop_ = nullptr;
    std::filesystem::path previousRoot_;
};

} // namespace gloamwick::testing
