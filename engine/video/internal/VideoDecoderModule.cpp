#include "engine/video/internal/VideoDecoder.h"

#include <dlfcn.h>

#include <stdexcept>

namespace engine::internal {

namespace {

// The module is loaded once, by the first clip, and stays for the rest of the run.
OpenVideoDecoderFunction LoadModule() {
    static const OpenVideoDecoderFunction open = []() -> OpenVideoDecoderFunction {
        void* module = dlopen(GLOAMWICK_VIDEO_DECODER_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) return nullptr;
        return reinterpret_cast<OpenVideoDecoderFunction>(dlsym(module, kOpenVideoDecoderSymbol));
    }();
    if (open == nullptr)
        throw std::runtime_error(std::string("the video decoder ") + GLOAMWICK_VIDEO_DECODER_MODULE +
                                 " cannot be loaded, so no clip plays");
    return open;
}

} // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& bytes) {
    return std::unique_ptr<VideoDecoder>(LoadModule()(bytes));
}

} // namespace engine::internal
