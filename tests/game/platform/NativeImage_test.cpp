// The SDK's images from downloaded bytes: only the four formats it takes from the network decode,
// although the game's one stb_image build reads more.
#include "farrowgate_test_support.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIImage.h"

#include <gtest/gtest.h>

#include <string>

namespace gloamwick::farrowgate::native {
namespace {

TEST(NativeImage, APngDecodesAndAnImageInAnotherFormatDoesNot) {
    const auto png = UIImage::imageWithData(testing::TinyPng(3, 2));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), 3);
    EXPECT_EQ(png->height(), 2);

    // A whole 1x1 uncompressed true-colour TGA picture, which stb_image alone would read.
    const std::string tga("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x01\x00\x18\x00"
                          "\xff\x00\x00",
                          21);
    EXPECT_EQ(UIImage::imageWithData(tga), nullptr);
    EXPECT_EQ(UIImage::imageWithData("BM"), nullptr); // the magic alone is no picture
}

} // namespace
} // namespace gloamwick::farrowgate::native
