/*
 * Turns the bytes of a WAV file into interleaved float samples, checking every size before it
 * reads what the size covers. Read checks the RIFF header and walks the chunks; the fmt chunk goes
 * through ReadFormat, whose checked result then tells ReadSamples how to decode the data chunk.
 * That is why fmt must come first. Any fault ends in Fail, which throws, so a caller gets a whole
 * sound or none.
 */
#include "engine/audio/WavReader.h"

#include "engine/content/ContentException.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxFrequency = 384000;

// The empty middle argument is the place inside a JSON document, which a WAV file does not have.
[[noreturn]] void Fail(std::string_view where, const std::string& what) {
    throw ContentException(std::string(where), "", what);
}

// Builds the little-endian value byte by byte, so neither the host's byte order nor the pointer's
// alignment matters.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit. The bytes 44 AC 00 00 give 0xAC44, which is 44100.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::string ChunkName(const std::uint8_t* p) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(p[i]);
        // Unprintable bytes become '?' so that the name can go into an error message. Such a name
        // cannot be mistaken for "fmt " or "data", as neither holds a '?'.
        name += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return name;
}

struct Format {
    std::uint16_t tag = 0; // PCM or float, after unwrapping the extensible form
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
};

// The caller has already checked that `size` bytes lie inside the file; the size checks here cover
// the fixed offsets that are read.
Format ReadFormat(const std::uint8_t* p, std::uint32_t size, std::string_view where) {
    if (size < 16)
        Fail(where, "the fmt chunk is " + std::to_string(size) + " bytes long; it needs at least 16");
    Format f;
    f.tag = U16(p);
    f.channels = U16(p + 2);
    const std::uint32_t frequency = U32(p + 4);
    const std::uint32_t byteRate = U32(p + 8);
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.tag == kFormatExtensible) {
        // The sub-format takes 16 bytes from offset 24, hence 40.
        if (size < 40)
            Fail(where, "the fmt chunk of an extensible format is " + std::to_string(size) +
                            " bytes long; it needs at least 40");
        // The sub-format GUID starts with the plain format tag.
        f.tag = U16(p + 24);
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat)
        Fail(where, "the sample format is " + std::to_string(f.tag) +
                        "; only PCM (1) and 32-bit float (3) sounds are supported");
    if (f.channels != 1 && f.channels != 2)
        Fail(where,
             "the sound has " + std::to_string(f.channels) + " channels; only mono and stereo are supported");
    // Checked while still unsigned, so the cast to int below cannot overflow, and neither can the
    // byte rate product further down.
    if (frequency == 0 || frequency > kMaxFrequency)
        Fail(where, "the sample rate " + std::to_string(frequency) + " Hz is outside 1 to " +
                        std::to_string(kMaxFrequency) + " Hz");
    f.frequency = static_cast<int>(frequency);
    if (f.tag == kFormatPcm && f.bits != 8 && f.bits != 16)
        Fail(where, "PCM samples of " + std::to_string(f.bits) + " bits are not supported; use 8 or 16 bits");
    if (f.tag == kFormatFloat && f.bits != 32)
        Fail(where, "float samples of " + std::to_string(f.bits) + " bits are not supported; use 32 bits");
    // The bits are 8, 16 or 32 by now, so the division is exact: 2 channels of 16 bits make 4
    // bytes. As this is never 0, ReadSamples may divide by the block size.
    const int expectedAlign = f.channels * f.bits / 8;
    if (f.blockAlign != expectedAlign)
        Fail(where, "the block size is " + std::to_string(f.blockAlign) + " bytes; " +
                        std::to_string(f.channels) + " channels of " + std::to_string(f.bits) +
                        " bits make " + std::to_string(expectedAlign));
    // For example, 44100 Hz with 4-byte blocks must give 176400.
    if (byteRate != frequency * static_cast<std::uint32_t>(f.blockAlign))
        Fail(where, "the byte rate is " + std::to_string(byteRate) + "; " + std::to_string(frequency) +
                        " Hz with blocks of " + std::to_string(f.blockAlign) + " bytes make " +
                        std::to_string(frequency * static_cast<std::uint32_t>(f.blockAlign)));
    return f;
}

std::vector<float> ReadSamples(const Format& f, const std::uint8_t* p, std::uint32_t size,
                               std::string_view where) {
    if (size == 0) Fail(where, "the data chunk holds no samples");
    if (size % static_cast<std::uint32_t>(f.blockAlign) != 0)
        Fail(where, "the data chunk is " + std::to_string(size) + " bytes long, not a whole number of " +
                        std::to_string(f.blockAlign) + "-byte sample frames");
    // Counts single samples, not frames: 8 bytes of 16-bit stereo are 4 samples in 2 frames.
    const std::size_t count = size / static_cast<std::uint32_t>(f.bits / 8);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (f.tag == kFormatFloat) {
            const float value = std::bit_cast<float>(U32(p + i * 4));
            // One NaN or infinity would spoil every sum it is mixed into. Finite values beyond
            // -1..1 are let through unchanged.
            if (!std::isfinite(value)) Fail(where, "sample " + std::to_string(i) + " is not a finite number");
            samples[i] = value;
        } else if (f.bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and
            // 255 about 0.992.
            samples[i] = (static_cast<float>(p[i]) - 128.0f) / 128.0f;
        } else {
            // The cast to int16_t brings the sign back: 0x8000 is -32768 and becomes -1, while
            // 0x7FFF ends just below 1.
            samples[i] = static_cast<float>(static_cast<std::int16_t>(U16(p + i * 2))) / 32768.0f;
        }
    }
    return samples;
}

} // namespace

WavReader::Sound WavReader::Read(std::span<const std::uint8_t> bytes, std::string_view where) {
    const std::size_t fileSize = bytes.size();
    if (fileSize < 12)
        Fail(where, "the file is " + std::to_string(fileSize) + " bytes long, too short for a WAV file");
    const std::uint8_t* base = bytes.data();
    if (std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0)
        Fail(where, "not a WAV file (it does not start with RIFF....WAVE)");
    // The size field leaves out its own 4 bytes and the "RIFF" before it, so a 44-byte file says
    // 36. The sum is made in 64 bits because a size near the 32-bit limit would wrap to a small
    // number.
    const std::uint64_t riffEnd = static_cast<std::uint64_t>(U32(base + 4)) + 8;
    // A writer may pad the file to an even length; anything else that disagrees is a broken file.
    if (riffEnd > fileSize)
        Fail(where, "the RIFF header says " + std::to_string(riffEnd) + " bytes but the file holds only " +
                        std::to_string(fileSize) + " (truncated?)");
    // riffEnd is at most fileSize here, so the unsigned subtraction cannot wrap.
    if (fileSize - riffEnd > 1)
        Fail(where, "the file holds " + std::to_string(fileSize - riffEnd) +
                        " bytes behind the end its RIFF header gives");

    std::optional<Format> format;
    std::optional<Sound> sound;
    std::uint64_t at = 12;
    // Chunks start at even offsets, so each step also skips a pad byte after an odd size: a 5-byte
    // body moves on by 6. If the last chunk's pad byte is absent, `at` lands one past riffEnd and
    // the loop simply ends.
    while (at < riffEnd) {
        if (riffEnd - at < 8)
            Fail(where,
                 "a chunk header at byte " + std::to_string(at) + " is cut off by the end of the file");
        const std::string name = ChunkName(base + at);
        const std::uint32_t size = U32(base + at + 4);
        const std::uint64_t body = at + 8;
        if (body + size > riffEnd)
            Fail(where, "the '" + name + "' chunk at byte " + std::to_string(at) + " says " +
                            std::to_string(size) + " bytes, past the end of the file");
        if (name == "fmt ") {
            if (format) Fail(where, "the file has a second fmt chunk");
            format = ReadFormat(base + body, size, where);
        } else if (name == "data") {
            if (!format) Fail(where, "the data chunk comes before the fmt chunk");
            if (sound) Fail(where, "the file has a second data chunk");
            sound =
                Sound{format->channels, format->frequency, ReadSamples(*format, base + body, size, where)};
        }
        // Other chunks (LIST, fact, cue...) carry nothing the game plays.
        at = body + size + (size & 1u);
    }
    // Reached without a format only when there was no data chunk either, as data before fmt has
    // already failed.
    if (!format) Fail(where, "the file has no fmt chunk");
    if (!sound) Fail(where, "the file has no data chunk");
    return std::move(*sound);
}

} // namespace engine
