// Character animation: which skeleton, skin and animation a character shows for its state, facing
// and moving flag, and what its animation events do.
#include "tests/support/TestWorld.h"

#include "engine/Engine.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Shader.h"
#include "game/gameplay/motion/DirectionalSpineAnimator.h"
#include "game/gameplay/motion/SkeletonMaterialOverrides.h"
#include "kits/skeleton/AnimationState.h"
#include "kits/skeleton/Skeleton.h"
#include "kits/skeleton/SkeletonAnimation.h"
#include "kits/skeleton/SkeletonData.h"

using namespace gloamwick;
using engine::Vector2;

namespace {

// Sets state, facing, skin, lock and time scale on one animator and reads the result back from its
// three child skeletons. The fixture loads the skeleton fixture from a test content root, wires
// the variants inside an activation batch and puts the old root back at the end. Tests see which
// child object is active, what the current skeleton plays, how often movement started and how
// often the front object was enabled. The frame steps are there for the animation events, which
// fire at set times within an animation.
class EnableCounter : public engine::MonoBehaviour {
  public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// A plain global, because the callback is a free function without a fixture to write to. The
// fixture's constructor sets it back to 0 for each test.
int movementStarts = 0;
void CountMovementStart() {
    ++movementStarts;
}

// A character with three skeleton objects: the front (for no facing and down), the back (up) and
// the side (right, and mirrored for left), each reading the character.skeleton fixture.
class CharacterAnimationTest : public gloamwick::testing::TestWorld {
  protected:
    // The content root is static, so the old one is kept here and restored by the destructor.
    // Without that, later tests would load from this folder.
    CharacterAnimationTest() : previousRoot(engine::ContentFolder::root()) {
        engine::ContentFolder::SetRoot(std::string(GLOAMWICK_SOURCE_DIR) +
                                       "/tests/game/gameplay/motion/data");
        data = engine::Resources::Load<skeleton::SkeletonData>("character.skeleton");
        movementStarts = 0;
        {
            // Holds back waking until the block ends. The animator then wakes with its variants,
            // its current skeleton and its listener already in place.
            engine::Engine::ActivationBatch batch;
            auto* character = Make("guard");
            animator = character->AddComponent<DirectionalSpineAnimator>();
            front = Skeleton("front", character);
            back = Skeleton("back", character);
            side = Skeleton("side", character);
            // Given to the front alone, so a 7 found later on another skeleton must have been
            // handed over by the animator.
            front->meshRenderer()->SetSortingOrder(7);
            // Five facings share three skeletons: front serves both None and Down, and side serves
            // Right and, with the mirror flag set, Left. The diagonals have no entry.
            animator->Variants = {{FacingDirection::None, front},
                                  {FacingDirection::Down, front},
                                  {FacingDirection::Up, back},
                                  {FacingDirection::Right, side},
                                  {FacingDirection::Left, side, true}};
            animator->Current = front;
            animator->MovementStarted.Add(&CountMovementStart);
            // Added before the batch ends, so it also counts the first enable. Tests therefore
            // compare against a value they read beforehand.
            frontEnables = front->gameObject()->AddComponent<EnableCounter>();
        }
    }
    ~CharacterAnimationTest() override { engine::ContentFolder::SetRoot(previousRoot); }

    skeleton::SkeletonAnimation* Skeleton(const char* name, engine::GameObject* parent) {
        auto* go = Make(name, parent->transform());
        go->AddComponent<engine::MeshFilter>();
        go->AddComponent<engine::MeshRenderer>();
        auto* s = go->AddComponent<skeleton::SkeletonAnimation>();
        s->SetSkeletonDataAsset(data);
        s->SetInitialSkinName("guard");
        return s;
    }
    // Joins the names of the active skeleton objects with "+". Comparing with a single name thus
    // also proves that the others are hidden: two at once would read "front+side".
    std::string Shown() const {
        std::string shown;
        for (auto* s : {front, back, side})
            if (s->gameObject()->activeSelf()) shown += (shown.empty() ? "" : "+") + s->gameObject()->name();
        return shown;
    }
    // Both readers go through the animator's current skeleton, so they follow it when the facing
    // changes.
    const std::string& Playing() const { return animator->Current->AnimationName(); }
    const std::string& Skin() const { return animator->Current->skeleton()->skin()->Name(); }

    std::filesystem::path previousRoot;
    std::shared_ptr<skeleton::SkeletonData> data;
    DirectionalSpineAnimator* animator = nullptr;
    skeleton::SkeletonAnimation *front = nullptr, *back = nullptr, *side = nullptr;
    EnableCounter* frontEnables = nullptr;
};

TEST_F(CharacterAnimationTest, StartsStandingInItsOwnSkinOnTheSkeletonForNoFacing) {
    EXPECT_EQ(Shown(), "front");
    EXPECT_EQ(Playing(), "idle");
    EXPECT_EQ(Skin(), "guard");
    EXPECT_EQ(animator->Skin, CharacterSkin::Configured);
    // Every skeleton's material got the animator's value.
    for (auto* s : {front, back, side})
        EXPECT_FLOAT_EQ(
            s->meshRenderer()->sharedMaterial()->GetFloat(DirectionalSpineAnimator::kMaterialProperty), 4.0f);
}

TEST_F(CharacterAnimationTest, StatesAndTheMovingFlagPickTheAnimationsAndSkinsTheirNames) {
    struct Case {
        int state;
        bool moving;
        const char* animation;
    };
    // States are plain numbers, so that values without an animation of their own can be cast and
    // tried too: 17 and -3 both fall back to "stand".
    const Case animations[] = {
        {0, true, "walk"},       {0, false, "idle"},           {1, false, "knockdown"},
        {2, false, "talk"},      {3, true, "stand"},           {4, false, "stand"},
        {5, true, "reach"},      {6, true, "clean_walk"},      {6, false, "clean"},
        {7, true, "carry_walk"}, {7, false, "carry_idle"},     {8, true, "run"},
        {8, false, "idle"},      {9, true, "knockdown_carry"}, {10, true, "sneak"},
        {10, false, "idle"},     {11, true, "sneak"},          {11, false, "idle"},
        {12, false, "catch"},    {13, false, "cheer"},         {14, false, "wave"},
        {15, false, "pose"},     {16, false, "carry_idle"},    {17, true, "stand"},
        {-3, false, "stand"},
    };
    for (const Case& c : animations) {
        // Down is the facing throughout, so the front skeleton stays the current one and the
        // animation and skin are what vary.
        animator->Apply(static_cast<CharacterAnimation>(c.state), c.moving, CharacterSkin::Default, true,
                        {0, -1});
        EXPECT_EQ(Playing(), c.animation) << "state " << c.state << (c.moving ? " moving" : " standing");
    }
    // Numbers outside the known skins, here 7 and -1, fall back to "normal". Skin 6 gives "guard",
    // the initial skin the fixture set on each skeleton.
    const std::pair<int, const char*> skins[] = {
        {0, "normal"}, {1, "cleaning"}, {2, "knocked"}, {3, "knocked_carrying"}, {4, "pose"},
        {5, "fallen"}, {6, "guard"},    {7, "normal"},  {-1, "normal"}};
    for (const auto& [skin, name] : skins) {
        animator->SetSkin(static_cast<CharacterSkin>(skin));
        EXPECT_EQ(Skin(), name) << "skin " << skin;
    }
}

TEST_F(CharacterAnimationTest, EachFacingShowsItsOwnSkeletonWithTheFirstOnesDrawingOrder) {
    animator->SetDirection({1, 0});
    EXPECT_EQ(Shown(), "side");
    EXPECT_FALSE(side->skeleton()->FlipX());
    EXPECT_EQ(side->meshRenderer()->sortingOrder(), 7);
    // Left shares the side skeleton, so the object shown does not change and the flip alone tells
    // the two facings apart.
    animator->SetDirection({-1, 0});
    EXPECT_EQ(Shown(), "side");
    EXPECT_TRUE(side->skeleton()->FlipX());
    animator->SetDirection({0, 1});
    EXPECT_EQ(Shown(), "back");
    EXPECT_EQ(back->meshRenderer()->sortingOrder(), 7);
    // A normalised diagonal is no step vector: the skeleton for no facing.
    animator->SetDirection({0.7071f, 0.7071f});
    // This comes from the entry for None, as back was showing just before. The (1, 1) case below
    // leaves front on screen because no entry matches it.
    EXPECT_EQ(Shown(), "front");
    // A facing without a variant is stored, and the shown skeleton stays.
    animator->SetDirection({1, 1});
    EXPECT_EQ(Shown(), "front");
    EXPECT_EQ(animator->Direction, Vector2(1, 1));
}

TEST_F(CharacterAnimationTest, MovementStartsWhenMovingStartsOrTheFacingTurnsWhileStanding) {
    animator->SetDirection({1, 0});  // standing: a step
    animator->SetMoving(true);       // starting: a step
    animator->SetDirection({-1, 0}); // turning while moving: none
    animator->SetMoving(false);      // stopping: none
    animator->SetMoving(false);      // unchanged: nothing at all
    // One from the turn while standing and one from the start of moving. The turn on the move, the
    // stop and the repeated stop add nothing.
    EXPECT_EQ(movementStarts, 2);
    EXPECT_EQ(Playing(), "idle");
}

TEST_F(CharacterAnimationTest, UnchangedSettersDoNothingWhileApplyAlwaysShowsTheSkeletonAgain) {
    const int before = frontEnables->enables;
    animator->SetState(CharacterAnimation::Normal);
    animator->SetSkin(CharacterSkin::Configured);
    EXPECT_EQ(frontEnables->enables, before);
    // The same values as the character already has, yet the count goes up by one: Apply switches
    // the shown object off and on again, where the setters return early.
    animator->Apply(CharacterAnimation::Normal, false, CharacterSkin::Configured, true, {0, 0});
    EXPECT_EQ(frontEnables->enables, before + 1);
    EXPECT_EQ(Shown(), "front");
}

TEST_F(CharacterAnimationTest, ALockedCharacterKeepsItsPoseButStillTakesATimeScale) {
    animator->SetMoving(true);
    animator->SetLocked(true);
    // The state, the facing and the full Apply are all tried, since each of these ways in has to
    // respect the lock. The pose from before it, "walk" on the front skeleton, must survive them.
    animator->SetState(CharacterAnimation::Cleaning);
    animator->SetDirection({0, 1});
    animator->Apply(CharacterAnimation::Catch, false, CharacterSkin::Pose, true, {1, 0});
    EXPECT_EQ(Shown(), "front");
    EXPECT_EQ(Playing(), "walk");
    // The scale is held between 0 and 1: 2 becomes 1 and -1 becomes 0. The value is also passed on
    // to the skeleton, as the last check shows.
    animator->SetTimeScale(2.0f);
    EXPECT_FLOAT_EQ(animator->TimeScale, 1.0f);
    animator->SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(animator->TimeScale, 0.0f);
    EXPECT_FLOAT_EQ(front->timeScale(), 0.0f);
}

TEST_F(CharacterAnimationTest, AnimationEventsStepFreezeAndHit) {
    animator->SetMoving(true); // "walk": a step at 0.5 s
    // Starting to move has already counted one step, so the counter is cleared to leave just the
    // one from the animation event.
    movementStarts = 0;
    // 36 frames are about 0.6 s, past the event at 0.5 s.
    Step(36);
    EXPECT_EQ(movementStarts, 1);
    animator->Apply(CharacterAnimation::KnockedDownHit, false, CharacterSkin::KnockedDownHit, false, {0, -1});
    Step(20); // "knockdown" freezes the character at 0.25 s
    EXPECT_FLOAT_EQ(animator->TimeScale, 0.0f);
    // The freeze left the time scale at 0. Unless it is raised again, the next animation would
    // stand still and never reach its event.
    animator->SetTimeScale(1.0f);
    // A hit needs the guard's controller on the character; without one it is a logged error.
    animator->Apply(CharacterAnimation::Catch, false, CharacterSkin::Default, false, {0, -1});
    Step(20);
    EXPECT_TRUE(log.Contains("GuardController"));
}

TEST_F(CharacterAnimationTest, MaterialOverridesApplyOnceInPlayAndClampTheStoredItem) {
    // The overrides are applied on the first enable in play. Adding the component uses that up
    // while the list is still empty, which is why the flag is cleared further down.
    auto* overrides = front->gameObject()->AddComponent<SkeletonMaterialOverrides>();
    EXPECT_TRUE(overrides->AppliedInPlay); // its first enable, with nothing to apply yet
    // Switched off before the flag is cleared, so that the later SetEnabled(true) is a real change
    // and runs the enable again.
    overrides->SetEnabled(false);
    overrides->ClearAppliedInPlay();
    auto red = std::make_shared<engine::Material>(engine::Shader::Find("Skeleton/Default"));
    auto blue = std::make_shared<engine::Material>(engine::Shader::Find("Skeleton/Default"));
    // Both entries name the same page and start disabled, so the material found on that page tells
    // which entry was applied.
    for (const auto& material : {red, blue}) {
        skeleton::AtlasMaterialEntry entry;
        entry.overrideDisabled = true;
        entry.pageName = "character";
        entry.replacementMaterial = material;
        overrides->AtlasMaterials.push_back(entry);
    }
    // With two entries the index is clamped to 0..1: 7 selects entry 1, and -2 below selects entry
    // 0.
    overrides->EnableAtlasOverride(7); // a damaged save's item number: the last entry
    EXPECT_TRUE(overrides->AtlasMaterials[0].overrideDisabled);
    EXPECT_FALSE(overrides->AtlasMaterials[1].overrideDisabled);
    overrides->EnableAtlasOverride(-2);
    EXPECT_FALSE(overrides->AtlasMaterials[0].overrideDisabled);
    // Entry 0 is disabled again, which leaves blue as the one override to apply.
    overrides->AtlasMaterials[0].overrideDisabled = true;
    overrides->SetEnabled(true);
    EXPECT_TRUE(overrides->AppliedInPlay);
    EXPECT_EQ(front->PageMaterial("character"), blue);
    overrides->SetEnabled(false); // stays on while the game runs
    EXPECT_EQ(front->PageMaterial("character"), blue);
    // The page is cleared by hand, so if the second enable applied the list again, blue would come
    // back and show it.
    front->RemovePageMaterial("character");
    overrides->SetEnabled(true); // a second enable applies nothing
    EXPECT_EQ(front->PageMaterial("character"), nullptr);
}

} // namespace
