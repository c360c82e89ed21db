#pragma once
#include "engine/Asset.h"

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// A content file taken as it is: text tables, data files. From .txt, .json, .bytes, .csv, .tsv
// and .xml files.
class TextAsset : public Asset {
  public:
    explicit TextAsset(std::string bytes = {}) : bytes_(std::move(bytes)) {}

    // The bytes as UTF-8 text, without a byte-order mark.
    std::string text() const;
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size()};
    }

  private:
    std::string bytes_;
};

} // namespace engine
