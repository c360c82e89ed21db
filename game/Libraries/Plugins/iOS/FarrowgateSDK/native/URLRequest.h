#pragma once
#include <chrono>
#include <cstddef>
#include <string>

namespace gloamwick::farrowgate::native {

// One GET: the address and the bounds it must keep. Only http and https are spoken, also on redirects.
struct URLRequest {
    std::string url;
    // A reply body longer than this is refused, not cut.
    std::size_t maxBytes = 256 * 1024;
    std::chrono::milliseconds connectTimeout{10'000};
    // For the whole exchange, connecting included.
    std::chrono::milliseconds timeout{30'000};
};

} // namespace gloamwick::farrowgate::native
