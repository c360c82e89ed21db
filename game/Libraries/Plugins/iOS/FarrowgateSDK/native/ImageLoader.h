#pragma once
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/UIImage.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URLRequest.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace gloamwick::farrowgate::native {

// Downloads pictures and keeps them: decoded in memory for the life of the process, and as the
// downloaded bytes in a cache folder across runs. Only http and https addresses are fetched, within the
// request's size bound; bytes that do not decode as a picture are neither kept nor handed on.
// Completions always run on the main thread, on a later frame.
class ImageLoader {
  public:
    using Completion = std::function<void(std::shared_ptr<const UIImage> image, const std::string& error)>;

    static ImageLoader& sharedLoader();

    // `request.url` is the picture's address; the cache folder may be empty (no disk cache).
    void loadImage(URLRequest request, std::filesystem::path cacheFolder, Completion completion);

    // Forgets the pictures held in memory (the cache folder stays).
    void clearMemory() { memory_.clear(); }

    // The cache file of an address inside a cache folder.
    static std::filesystem::path cacheFile(const std::filesystem::path& cacheFolder, const std::string& url);

  private:
    std::map<std::string, std::shared_ptr<const UIImage>> memory_;
};

} // namespace gloamwick::farrowgate::native
