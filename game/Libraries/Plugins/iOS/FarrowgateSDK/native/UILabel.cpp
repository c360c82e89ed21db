#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UILabel.h"

#include <cmath>

namespace gloamwick::farrowgate::native {

Size UILabel::sizeThatFits(Size) const {
    // Count code points, not bytes: each UTF-8 sequence starts with a byte that is not 10xxxxxx.
    std::size_t characters = 0;
    for (char c : text_) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    }
    if (characters == 0) return {0, 0};
    return {std::ceil(static_cast<double>(characters) * fontSize_ * 0.6), std::ceil(fontSize_ * 1.2)};
}

} // namespace gloamwick::farrowgate::native
