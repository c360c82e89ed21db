#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIImage.h"

#include <climits>

#include <stb_image.h>

#include <cstring>

namespace gloamwick::farrowgate::native {

namespace {
// The game's one stb_image build reads more formats than the SDK takes from the network: a reply is
// decoded only when it begins as a PNG, JPEG, GIF or BMP file does.
bool IsTakenFormat(std::string_view data) {
    auto startsWith = [&](const char* magic, std::size_t length) {
        return data.size() >= length && std::memcmp(data.data(), magic, length) == 0;
    };
    return startsWith("\x89PNG\r\n\x1a\n", 8) || startsWith("\xff\xd8\xff", 3) || startsWith("GIF87a", 6) ||
           startsWith("GIF89a", 6) || startsWith("BM", 2);
}
} // namespace

std::shared_ptr<const UIImage> UIImage::imageWithData(std::string_view data) {
    if (data.empty() || data.size() > static_cast<std::size_t>(INT_MAX) || !IsTakenFormat(data))
        return nullptr;
    const auto* bytes = reinterpret_cast<const stbi_uc*>(data.data());
    const int length = static_cast<int>(data.size());

    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) return nullptr;
    if (width <= 0 || height <= 0 || width > MaxEdge || height > MaxEdge) return nullptr;

    stbi_uc* decoded = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
    if (decoded == nullptr) return nullptr;
    auto image = std::make_shared<UIImage>();
    image->width_ = width;
    image->height_ = height;
    image->pixels_.assign(decoded,
                          decoded + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(decoded);
    return image;
}

std::shared_ptr<const UIImage> UIImage::imageNamed(std::string name) {
    auto image = std::make_shared<UIImage>();
    image->name_ = std::move(name);
    return image;
}

} // namespace gloamwick::farrowgate::native
