// JsonUtility: compact JSON in field order, and reading that takes what is there.
#include "tests/support/TestWorld.h"

#include "engine/Serialization.h"
#include "engine/content/ArgumentException.h"
#include "engine/content/JsonUtility.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>

using namespace engine;

namespace {

// A record needs no base class, only a VisitFields. The order of the calls in it is the order of
// the members in the JSON.
struct Options {
    int Language = 1;
    float Volume = 1.0f;
    bool Clock = true;
    void VisitFields(FieldVisitor& v) {
        v.Field("Language", Language);
        v.Field("Volume", Volume);
        v.Field("Clock", Clock);
    }
};

struct Level {
    bool Unlocked = false;
    std::array<int, 3> Results{-1, -1, -1};
    void VisitFields(FieldVisitor& v) {
        v.Field("Unlocked", Unlocked);
        v.Field("Results", Results);
    }
};

// The gap between the values shows that an enum is written as its number and not as its place in
// the list.
enum class Mode { Story = 0, Timed = 3 };

struct Progress {
    Options Settings;
    // Two default levels: an int does not convert to a Level, so the braces choose the constructor
    // that takes a size.
    std::vector<Level> Levels{2};
    std::array<bool, 2> Items{true, false};
    Mode Kind = Mode::Story;
    float Minutes = 0.0f;
    std::string Name;
    void VisitFields(FieldVisitor& v) {
        v.Field("Settings", Settings);
        v.Field("Levels", Levels);
        v.Field("Items", Items);
        v.Field("Kind", Kind);
        v.Field("Minutes", Minutes);
        v.Field("Name", Name);
    }
};

// A dictionary kept as two lists for the writer.
struct Dictionary : ISerializationCallbackReceiver {
    // Only these two lists are visited. The map is never written itself: the callbacks move its
    // content into the lists before writing and out of them after reading.
    std::vector<std::string> Keys;
    std::vector<int> Values;
    std::map<std::string, int> target;
    void VisitFields(FieldVisitor& v) {
        v.Field("Keys", Keys);
        v.Field("Values", Values);
    }
    // The lists are emptied first, or a second write would repeat the entries of the one before.
    // The map hands over its entries sorted by key, so the output has a fixed order.
    void OnBeforeSerialize() override {
        Keys.clear();
        Values.clear();
        for (const auto& [k, value] : target)
            Keys.push_back(k), Values.push_back(value);
    }
    void OnAfterDeserialize() override {
        target.clear();
        // Stops at the shorter list, so a key without a value, or a value without a key, is left
        // out. For a repeated key emplace keeps the first value.
        for (std::size_t i = 0; i < std::min(Keys.size(), Values.size()); ++i)
            target.emplace(Keys[i], Values[i]);
    }
};

TEST(JsonUtility, WritesCompactJsonWithTheMembersInFieldOrder) {
    Progress p;
    EXPECT_EQ(JsonUtility::ToJson(p),
              R"({"Settings":{"Language":1,"Volume":1.0,"Clock":true},)"
              R"("Levels":[{"Unlocked":false,"Results":[-1,-1,-1]},{"Unlocked":false,"Results":[-1,-1,-1]}],)"
              R"("Items":[true,false],"Kind":0,"Minutes":0.0,"Name":""})");
}

TEST(JsonUtility, ARecordComesBackWithEveryNestedRecordAndArray) {
    Progress p;
    p.Settings = {6, 0.25f, false};
    p.Levels.resize(3);
    p.Levels[2].Unlocked = true;
    // Here 40000 is more than a signed 16-bit number holds, so a narrower type on the way would
    // show.
    p.Levels[2].Results = {7, -1, 40000};
    p.Items = {false, true};
    p.Kind = Mode::Timed;
    p.Minutes = 0.1f;
    // A quote, a backslash and a line break all need escaping in JSON; the last two bytes are one
    // accented letter in UTF-8.
    p.Name = "quote \" and \\ and\nline \xC3\xA9";
    const Progress back = JsonUtility::FromJson<Progress>(JsonUtility::ToJson(p));
    EXPECT_EQ(back.Settings.Language, 6);
    EXPECT_EQ(back.Settings.Volume, 0.25f);
    EXPECT_FALSE(back.Settings.Clock);
    ASSERT_EQ(back.Levels.size(), 3u);
    EXPECT_TRUE(back.Levels[2].Unlocked);
    EXPECT_EQ(back.Levels[2].Results, (std::array<int, 3>{7, -1, 40000}));
    EXPECT_EQ(back.Items, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(back.Kind, Mode::Timed);
    EXPECT_EQ(back.Minutes, 0.1f) << "floats come back exactly";
    EXPECT_EQ(back.Name, p.Name);
}

TEST(JsonUtility, ReadingTakesTheMembersPresentAndPassesOverTheRest) {
    Progress p;
    p.Name = "kept";
    // The text below has no "Levels", so this must still be set afterwards; a reader that began
    // from a fresh record would lose it.
    p.Levels[1].Unlocked = true;
    // Unknown members are skipped with all that is nested in them, at the top and inside
    // "Settings". A text for Volume leaves its 1.0, the third item has no place in an array of
    // two, and 2.0 is taken as the whole number 2.
    JsonUtility::FromJsonOverwrite(R"({"Bogus": [1, {"x": 2}], "Minutes": 1.5,)"
                                   R"( "Settings": {"Nope": true, "Language": 3, "Volume": "loud"},)"
                                   R"( "Items": [false, true, true], "Kind": 2.0})",
                                   p);
    EXPECT_EQ(p.Minutes, 1.5f);
    EXPECT_EQ(p.Settings.Language, 3);
    EXPECT_EQ(p.Settings.Volume, 1.0f) << "a value of the wrong kind is passed over";
    EXPECT_EQ(p.Items, (std::array<bool, 2>{false, true})) << "a fixed array takes what fits";
    // Mode has no enumerator for 2, yet the number is kept as it is: reading does not check enum
    // values against the names.
    EXPECT_EQ(p.Kind, static_cast<Mode>(2));
    EXPECT_EQ(p.Name, "kept");
    EXPECT_TRUE(p.Levels[1].Unlocked);
}

TEST(JsonUtility, TextThatIsNotAJsonObjectIsAnErrorAndChangesNothing) {
    // A number beyond a double and a value nested 200,000 deep with a member after it are refused
    // as any other unreadable text is (they once escaped as the JSON library's own error, or
    // overflowed the stack).
    const std::string deep =
        R"({"Levels": )" + std::string(200000, '[') + std::string(200000, ']') + R"(, "Minutes": 2})";
    for (const std::string& text :
         {std::string(), std::string("   "), std::string("{"), std::string("not json"),
          std::string(R"({"Minutes": 1,})"), std::string("[1, 2]"), std::string("5"), std::string("null"),
          std::string(R"({"Minutes": 1e400})"), deep}) {
        // A fresh record with a value that none of the texts holds. Several of them name Minutes
        // before or after the place that fails, so a reader that filled in members as it went
        // could be caught by the check below.
        Progress p;
        p.Minutes = 4.0f;
        // The message shows at most 40 characters, as the nested text is over 400,000 long.
        EXPECT_THROW(JsonUtility::FromJsonOverwrite(text, p), ArgumentException)
            << "'" << text.substr(0, 40) << "'";
        EXPECT_EQ(p.Minutes, 4.0f);
    }
}

TEST(JsonUtility, FloatsAreWrittenShortestWithAPointAndNonNumbersAsNames) {
    struct Case {
        float value;
        const char* text;
    };
    // Each number has the fewest digits that still read back as the same float: 0.1f is "0.1", not
    // 0.100000001. Whole numbers get ".0", large ones an exponent. JSON has no literal for
    // infinity or NaN, so those are written as quoted names and read back from them.
    const Case cases[] = {{0.5f, "0.5"},
                          {1.0f, "1.0"},
                          {0.1f, "0.1"},
                          {-0.0f, "-0.0"},
                          {100.0f, "100.0"},
                          {1e20f, "1e+20"},
                          {3.4028235e38f, "3.4028235e+38"},
                          {std::numeric_limits<float>::infinity(), "\"Infinity\""},
                          {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""}};
    for (const Case& c : cases) {
        Options o;
        o.Volume = c.value;
        const std::string json = JsonUtility::ToJson(o);
        EXPECT_EQ(json, std::string(R"({"Language":1,"Volume":)") + c.text + R"(,"Clock":true})");
        const Options back = JsonUtility::FromJson<Options>(json);
        // NaN is not equal to itself and needs its own check. Negative zero does equal zero, so
        // its sign is covered only by the comparison of the text above.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(back.Volume));
        else
            EXPECT_EQ(back.Volume, c.value) << c.text;
    }
}

TEST(JsonUtility, SerializationCallbacksRunAroundWritingAndReading) {
    Dictionary d;
    d.target = {{"a", 1}, {"b", 2}};
    EXPECT_EQ(JsonUtility::ToJson(d), R"({"Keys":["a","b"],"Values":[1,2]})");
    // Three keys meet two values: x gets 7, y gets 8, and z is dropped.
    const Dictionary back = JsonUtility::FromJson<Dictionary>(R"({"Keys":["x","y","z"],"Values":[7,8]})");
    EXPECT_EQ(back.target, (std::map<std::string, int>{{"x", 7}, {"y", 8}})) << "surplus keys are dropped";
}

} // namespace
