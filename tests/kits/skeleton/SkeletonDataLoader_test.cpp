// Skeleton data files: what a broken one says, and where.
#include "engine/content/AssetFile.h"
#include "engine/content/ContentException.h"
#include "kits/skeleton/SkeletonData.h"
#include "kits/skeleton/SkeletonDataLoader.h"

#include <gtest/gtest.h>

namespace {

// Each case loads a small broken document and checks three parts of the error separately: the file
// name, the JSON path and a piece of the message. A fault reported at the wrong place fails even
// if its wording is right.
TEST(SkeletonDataLoaderTest, BrokenFilesNameTheFileThePlaceAndTheFault) {
    struct Case {
        const char* json;
        const char* path;
        const char* reason;
    };
    // Indices in the paths count from zero, so the second "a" is slots[1]. Some entries also fix
    // the order of checks: in the second case neither slot "b" nor page "p" exists, and the slot
    // is the one reported. A bone's parent must stand earlier in the list, so "hand" is refused
    // although "arm" follows it. Key times are held against the animation's duration: 2 and 3 both
    // lie outside a duration of 1.
    const Case cases[] = {
        {R"({"slots": [{"name": "a"}, {"name": "a"}]})", "slots[1].name", "second slot \"a\""},
        {R"({"slots": [{"name": "a"}],
             "skins": [{"name": "s", "attachments": [{"slot": "b", "name": "x", "page": "p"}]}]})",
         "skins[0].attachments[0].slot", "no slot \"b\""},
        {R"({"slots": [{"name": "a"}],
             "skins": [{"name": "s", "attachments": [{"slot": "a", "name": "x", "page": "p"}]}]})",
         "skins[0].attachments[0].page", "no page \"p\""},
        {R"({"events": ["step"],
             "animations": [{"name": "w", "duration": 1, "events": [{"time": 0.5, "name": "hop"}]}]})",
         "animations[0].events[0].name", "\"hop\""},
        {R"({"slots": [{"name": "a"}], "animations": [{"name": "w", "duration": 1,
             "slots": [{"slot": "a", "attachments": [{"time": 2, "name": "x"}]}]}]})",
         "animations[0].slots[0].attachments[0].time", "outside"},
        {R"({"pixelsPerUnit": 0})", "pixelsPerUnit", "above 0"},
        {R"({"bones": [{"name": "root"}, {"name": "root"}]})", "bones[1].name", "second bone \"root\""},
        {R"({"bones": [{"name": "hand", "parent": "arm"}, {"name": "arm"}]})", "bones[0].parent",
         "no bone \"arm\" before it"},
        {R"({"bones": [{"name": "root"}], "animations": [{"name": "w", "duration": 1,
             "bones": [{"bone": "tail", "translate": [{"time": 0}]}]}]})",
         "animations[0].bones[0].bone", "no bone \"tail\""},
        {R"({"bones": [{"name": "root"}], "animations": [{"name": "w", "duration": 1,
             "bones": [{"bone": "root", "translate": [{"time": 3}]}]}]})",
         "animations[0].bones[0].translate[0].time", "outside"},
    };
    for (const Case& c : cases) {
        try {
            skeleton::SkeletonDataLoader::Load(engine::AssetFile("characters/broken.skeleton", c.json));
            // A load that succeeds is recorded as a failure without leaving the test, so the
            // remaining cases still run. An exception of another type is not caught here and would
            // end the loop.
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const engine::ContentException& e) {
            EXPECT_EQ(e.file(), "characters/broken.skeleton");
            // The full message is printed on a mismatch, because the path alone would not show
            // which case of the table failed.
            EXPECT_EQ(e.jsonPath(), c.path) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // Keys the format does not know are faults too, not silently dropped.
    EXPECT_THROW(skeleton::SkeletonDataLoader::Load(
                     engine::AssetFile("characters/ik.skeleton", R"({"ikConstraints": []})")),
                 engine::ContentException);
}

// The counterpart to the broken files: values have to arrive unchanged in the loaded data,
// including the optional integer of an event and the alpha of a slot's colour.
TEST(SkeletonDataLoaderTest, AnimationsKeepTheirKeysAndEvents) {
    auto data = skeleton::SkeletonDataLoader::Load(engine::AssetFile("characters/small.skeleton", R"({
        "slots": [{"name": "body", "attachment": "stand", "color": {"r": 1, "g": 1, "b": 1, "a": 0.5}}],
        "events": ["step"],
        "animations": [{"name": "walk", "duration": 0.8,
                        "events": [{"time": 0.4, "name": "step", "int": 3}]}]})"));
    // The assertion stops the test on a null animation, since the lines below use the result
    // directly. The size check does the same for the access to events()[0].
    ASSERT_NE(data->FindAnimation("walk"), nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("walk")->Duration(), 0.8f);
    ASSERT_EQ(data->FindAnimation("walk")->events().size(), 1u);
    EXPECT_EQ(data->FindAnimation("walk")->events()[0].intValue, 3);
    EXPECT_FLOAT_EQ(data->slots()[0].color.a, 0.5f);
}

} // namespace
