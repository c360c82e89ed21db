#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIImage.h"

#include <climits>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace gloamwick::farrowgate::native {

std::shared_ptr<const UIImage> UIImage::imageWithData(std::string_view data) {
    if (data.empty() || data.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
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
