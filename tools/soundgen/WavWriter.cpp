/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples, and writes it in
 * one go. Numbers are split into bytes by shifting, low byte first, so the file comes out the same
 * whatever the machine's own byte order.
 */
#include "tools/soundgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace gloamwick::soundgen {

namespace {
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}
} // namespace

std::vector<std::uint8_t> WavWriter::Encode(const SoundBuffer& buffer) {
    const auto dataBytes = static_cast<std::uint32_t>(buffer.size() * 2);
    const auto rate = static_cast<std::uint32_t>(buffer.rate());
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes + 1);
    PutTag(out, "RIFF");
    // Counts the bytes after this field: 100 samples make 200 data bytes and a size of 236. Two
    // bytes a sample keep dataBytes even, so the last term adds 0.
    Put32(out, 36 + dataBytes + (dataBytes & 1u));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, rate);
    Put32(out, rate * 2); // bytes per second
    Put16(out, 2);        // bytes per sample frame
    Put16(out, 16);       // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : buffer.samples()) {
        // Clamping comes first so that a sample beyond full scale flattens at 32767 or -32767 and
        // doesn't overflow 16 bits.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
    }
    return out;
}

bool WavWriter::Write(const std::filesystem::path& path, const SoundBuffer& buffer) {
    const std::vector<std::uint8_t> bytes = Encode(buffer);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a failure at that point also shows in the result.
    out.close();
    return static_cast<bool>(out);
}

} // namespace gloamwick::soundgen
