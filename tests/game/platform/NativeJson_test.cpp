#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/JSONSerialization.h"

#include <gtest/gtest.h>

namespace gloamwick::farrowgate::native {
namespace {

TEST(JSONSerialization, KeepsMemberOrderAndKinds) {
    const auto value =
        JSONSerialization::JSONObjectWithData(R"({"b":"text","a":[1,true,null],"c":{"d":2.5}})");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->keys, (std::vector<std::string>{"b", "a", "c"}));
    ASSERT_NE(value->findString("b"), nullptr);
    EXPECT_EQ(*value->findString("b"), "text");
    EXPECT_EQ(value->findString("a"), nullptr); // an array is not a text
    EXPECT_EQ(value->find("a")->items[1].kind, JSONValue::Kind::Boolean);
    EXPECT_EQ(value->find("c")->find("d")->number, 2.5);
}

TEST(JSONSerialization, RefusesWhatIsNotJsonOrTooDeep) {
    std::string error;
    EXPECT_FALSE(JSONSerialization::JSONObjectWithData("", &error).has_value());
    EXPECT_FALSE(JSONSerialization::JSONObjectWithData("{\"a\":1", &error).has_value());
    EXPECT_NE(error.find("column"), std::string::npos) << error;
    // A number beyond a double is the JSON library's other kind of error: a reply holding one is
    // refused like any other text that is not JSON.
    EXPECT_FALSE(JSONSerialization::JSONObjectWithData(R"({"count":1e400})", &error).has_value());
    EXPECT_NE(error.find("1e400"), std::string::npos) << error;
    EXPECT_FALSE(JSONSerialization::JSONObjectWithData("\"\xff\"").has_value()); // not UTF-8

    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(JSONSerialization::JSONObjectWithData(nested(JSONSerialization::MaxDepth)).has_value());
    EXPECT_FALSE(JSONSerialization::JSONObjectWithData(nested(20000), &error).has_value());
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}

} // namespace
} // namespace gloamwick::farrowgate::native
