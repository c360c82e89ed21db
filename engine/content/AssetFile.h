#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class FieldVisitor;

// One content file on its way to becoming an asset: what a kind's loader gets.
class AssetFile {
  public:
    AssetFile(std::string path, std::string bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {}

    // The content path ("textures/stain.png").
    const std::string& path() const { return path_; }
    // The file's bytes, as they are.
    const std::string& text() const { return bytes_; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size()};
    }

    // Throws ContentException naming this file, the place in it and what is wrong.
    [[noreturn]] void Fail(std::string jsonPath, std::string reason) const;

    // Reads the file as a JSON object into a record's fields, strictly: unknown members, values of
    // the wrong kind and missing assets ({"asset": path}) are errors naming the file and the path.
    template <class R> void ReadFields(R& record) const {
        ReadFields([&record](FieldVisitor& v) { record.VisitFields(v); }, typeid(R));
    }
    void ReadFields(const std::function<void(FieldVisitor&)>& fields, std::type_index owner) const;

  private:
    std::string path_;
    std::string bytes_;
};

} // namespace engine
