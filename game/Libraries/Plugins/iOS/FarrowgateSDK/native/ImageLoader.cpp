/*
 * Fetches pictures through three stages: the in-memory map, a file in the cache folder, then the
 * network. loadImage answers a memory hit or an unsuitable address without queuing any work on the
 * session; otherwise a session job reads the cache or downloads, decodes, and posts the outcome to
 * the main thread. memory_ has no lock: the job leaves it alone and the posted function fills it,
 * so loadImage must be called on the main thread.
 */
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/ImageLoader.h"

#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/DeviceLog.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/HttpTransfer.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URL.h"
#include "game/Libraries/Plugins/iOS/FarrowgateSDK/native/URLSession.h"

#include "engine/MainThreadQueue.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <unistd.h>

namespace gloamwick::farrowgate::native {
namespace {

// A cache file holds the address on its first line, then the bytes as downloaded; a file whose first
// line is another address (a hash collision) or that is cut short does not count.
std::optional<std::string> ReadCache(const std::filesystem::path& file, const std::string& url,
                                     std::size_t maxBytes) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // The bound covers the picture plus the address line and its newline: with maxBytes 1000 and
    // an address of 30 characters, a file of up to 1031 bytes is read. A missing file ends here
    // too, through error.
    if (error || size > maxBytes + url.size() + 1) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != url) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Writes under a temporary name and renames it into place, so a half-written file never stands
// under the final name. The process id keeps two processes from sharing a temporary file. The
// inner block closes the stream before the rename.
void WriteCache(const std::filesystem::path& folder, const std::filesystem::path& file,
                const std::string& url, const std::string& bytes) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::path temporary = file;
    temporary += ".tmp-" + std::to_string(getpid());
    bool ok = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << url << '\n';
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        ok = static_cast<bool>(out);
    }
    if (ok) std::filesystem::rename(temporary, file, error);
    if (!ok || error) {
        std::filesystem::remove(temporary, error);
        DeviceLog::Write("picture cache: cannot write " + file.string() +
                         "; the picture is kept in memory only");
    }
}

struct Outcome {
    std::shared_ptr<const UIImage> image;
    std::string error;
};

} // namespace

ImageLoader& ImageLoader::sharedLoader() {
    static ImageLoader loader;
    return loader;
}

// The name depends on the address alone, so a later run finds the same file; changing the hash or
// the name format orphans existing cache files. Sixteen hex digits, ".img" and the terminator take
// 21 of the 32 characters.
std::filesystem::path ImageLoader::cacheFile(const std::filesystem::path& cacheFolder,
                                             const std::string& url) {
    std::uint64_t hash = 1469598103934665603ULL; // FNV-1a
    for (unsigned char c : url) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.img", static_cast<unsigned long long>(hash));
    return cacheFolder / name;
}

void ImageLoader::loadImage(URLRequest request, std::filesystem::path cacheFolder, Completion completion) {
    const std::string url = request.url;
    // Memory is consulted only here, so two requests for one address made before the first
    // finishes are both queued. A hit is posted rather than called directly, so completion never
    // runs inside loadImage.
    if (const auto held = memory_.find(url); held != memory_.end()) {
        engine::MainThreadQueue::Post([completion, image = held->second] {
            if (completion) completion(image, "");
        });
        return;
    }
    const auto address = URL::URLWithString(url);
    if (!address || (address->scheme() != "http" && address->scheme() != "https")) {
        engine::MainThreadQueue::Post([completion] {
            if (completion) completion(nullptr, "address is not an http or https address");
        });
        return;
    }

    URLSession& session = URLSession::sharedSession();
    session.enqueue([&session, request = std::move(request), cacheFolder = std::move(cacheFolder),
                     completion = std::move(completion)] {
        auto outcome = std::make_shared<Outcome>();
        const std::filesystem::path file =
            cacheFolder.empty() ? std::filesystem::path() : cacheFile(cacheFolder, request.url);
        if (!file.empty()) {
            if (auto cached = ReadCache(file, request.url, request.maxBytes))
                outcome->image = UIImage::imageWithData(*cached);
        }
        // Also reached when a cache file was read but did not decode; a good download then
        // replaces that file.
        if (!outcome->image) {
            URLResponse response = HttpTransfer::perform(request, session.closing());
            if (!response.ok) {
                outcome->error = response.error;
            } else if (auto image = UIImage::imageWithData(response.body)) {
                outcome->image = std::move(image);
                if (!file.empty()) WriteCache(cacheFolder, file, request.url, response.body);
            } else {
                outcome->error = "not an image (" + std::to_string(response.body.size()) + " bytes)";
            }
        }
        // When the session is closing, the result is dropped and completion is not called.
        if (session.closing()) return;
        engine::MainThreadQueue::Post([url = request.url, completion, outcome] {
            if (outcome->image) sharedLoader().memory_[url] = outcome->image;
            if (completion) completion(outcome->image, outcome->error);
        });
    });
}

} // namespace gloamwick::farrowgate::native
