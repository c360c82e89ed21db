#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gloamwick::farrowgate::native {

// A picture: either decoded pixels (a downloaded promotion picture) or the name of one of the
// application's own images, which the engine's UI resolves when it draws the view.
class UIImage {
  public:
    // Largest decoded picture accepted, so that a small compressed file cannot claim a huge canvas.
    static constexpr int MaxEdge = 4096;

    // Decodes PNG, JPEG, GIF or BMP data into RGBA pixels; nothing when the data is not such a picture
    // or its canvas is larger than MaxEdge on a side.
    static std::shared_ptr<const UIImage> imageWithData(std::string_view data);
    static std::shared_ptr<const UIImage> imageNamed(std::string name);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Rows from the top, four bytes per pixel (red, green, blue, alpha).
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace gloamwick::farrowgate::native
