// The engine reads the WAV files it is given exactly, and refuses broken ones with a message that
// names the file and the fault.
#include "tests/support/TestWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "engine/content/ContentException.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using engine::ContentException;
using engine::WavReader;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as WAV stores its numbers. The casts drop everything above the low 16 bits, so
// callers may pass a wider value.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The low half goes first, which together with Put16 gives all four bytes in little-endian order.
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Copies exactly four characters without the terminating zero. Shorter names must be padded with a
// space, as in "fmt " and "cue ", or the copy would read past the string.
void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// A WAV file made of the chunks given, with the RIFF size filled in.
struct Chunk {
    std::string id;
    Bytes body;
};

// Writes the 12-byte header and then each chunk as tag, size and body. The sizes come out
// consistent, so a test that wants a wrong one has to change the bytes afterwards.
Bytes Riff(const std::vector<Chunk>& chunks) {
    Bytes b;
    PutTag(b, "RIFF");
    // Holds the place of the size, which is known only once all chunks are written.
    Put32(b, 0);
    PutTag(b, "WAVE");
    for (const Chunk& c : chunks) {
        PutTag(b, c.id.c_str());
        // The size counts the body without its pad byte: a 3-byte body is recorded as 3 yet takes
        // up 4 bytes, so the next chunk starts at an even offset.
        Put32(b, static_cast<std::uint32_t>(c.body.size()));
        b.insert(b.end(), c.body.begin(), c.body.end());
        if (c.body.size() % 2 != 0) b.push_back(0);
    }
    // The RIFF size leaves out its own tag and size field, 8 bytes together. A 48-byte file
    // records 40.
    const auto size = static_cast<std::uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i)
        b[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    return b;
}

// Builds the 16-byte basic body: format tag at offset 0, channels at 2, rate at 4, byte rate at 8,
// frame size at 12 and bits at 14. Byte rate and frame size are worked out from the arguments, so
// they agree: 22050 Hz mono at 16 bits gives 44100 and 2.
Chunk Fmt(int tag, int channels, int rate, int bits) {
    Bytes body;
    Put16(body, static_cast<std::uint32_t>(tag));
    Put16(body, static_cast<std::uint32_t>(channels));
    Put32(body, static_cast<std::uint32_t>(rate));
    Put32(body, static_cast<std::uint32_t>(rate * channels * bits / 8));
    Put16(body, static_cast<std::uint32_t>(channels * bits / 8));
    Put16(body, static_cast<std::uint32_t>(bits));
    return {"fmt ", body};
}

// Extends the basic body to 40 bytes. The tag at the front says only that the format is
// extensible; the real sample format is in subFormat, further back.
Chunk Extensible(int subFormat, int channels, int rate, int bits) {
    Chunk c = Fmt(0xFFFE, channels, rate, bits);
    // Counts the bytes that follow it: 2 for valid bits, 4 for the mask and 16 for the sub-format
    // identifier.
    Put16(c.body, 22);                               // extension size
    Put16(c.body, static_cast<std::uint32_t>(bits)); // valid bits
    Put32(c.body, channels == 1 ? 4u : 3u);          // speaker mask
    Put16(c.body, static_cast<std::uint32_t>(subFormat));
    // With the two bytes of subFormat before them, these 14 complete the 16-byte identifier.
    const std::uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    c.body.insert(c.body.end(), guidTail, guidTail + 14);
    return c;
}

// Samples go through a signed and then an unsigned 16-bit type, which keeps the two's complement
// pattern: -16384 becomes 0xC000. Stereo samples are given interleaved, left then right.
Chunk Data16(std::initializer_list<int> samples) {
    Bytes body;
    for (int s : samples)
        Put16(body, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(s))));
    return {"data", body};
}

// Stores the float's bits as they are, which also lets a test write a value that is not a number.
Chunk DataFloat(std::initializer_list<float> samples) {
    Bytes body;
    for (float s : samples)
        Put32(body, std::bit_cast<std::uint32_t>(s));
    return {"data", body};
}

TEST(WavReader, ReadsEachSupportedFormat) {
    struct Case {
        const char* name;
        Bytes file;
        int channels;
        int rate;
        std::vector<float> samples;
    };
    // Expected samples show the scaling. 8-bit data is unsigned around 128, so 0xFF gives (255 -
    // 128) / 128 and 0x00 gives -1. 16-bit data is divided by 32768, so 16384 gives 0.5 and the
    // largest value stays just below 1. Floats pass through unchanged.
    const std::vector<Case> cases = {
        {"8-bit mono",
         Riff({Fmt(1, 1, 8000, 8), {"data", {0x80, 0xFF, 0x00}}}),
         1,
         8000,
         {0.0f, 127.0f / 128, -1.0f}},
        {"16-bit stereo",
         Riff({Fmt(1, 2, 22050, 16), Data16({16384, -32768, 0, 32767})}),
         2,
         22050,
         {0.5f, -1.0f, 0.0f, 32767.0f / 32768}},
        {"float mono", Riff({Fmt(3, 1, 44100, 32), DataFloat({0.25f, -0.75f})}), 1, 44100, {0.25f, -0.75f}},
        {"extensible 16-bit", Riff({Extensible(1, 1, 22050, 16), Data16({-16384})}), 1, 22050, {-0.5f}},
        {"extensible float",
         Riff({Extensible(3, 2, 48000, 32), DataFloat({0.5f, 0.125f})}),
         2,
         48000,
         {0.5f, 0.125f}},
        // Chunks the game has no use for are stepped over, odd-sized ones with their pad byte.
        {"with other chunks",
         Riff({{"LIST", {1, 2, 3}},
               Fmt(1, 1, 11025, 16),
               {"fact", {4, 0, 0, 0}},
               Data16({8192}),
               {"cue ", {9}}}),
         1,
         11025,
         {0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WavReader::Sound sound = WavReader::Read(c.file, "sounds/test.wav");
        EXPECT_EQ(sound.channels, c.channels);
        EXPECT_EQ(sound.frequency, c.rate);
        // Pointwise also fails when the lengths differ, so missing or surplus samples are caught
        // along with wrong ones.
        EXPECT_THAT(sound.samples, ::testing::Pointwise(::testing::FloatEq(), c.samples));
    }
}

TEST(WavReader, RefusesBrokenFilesNamingTheFault) {
    // The sound file that several faults start from: 12 bytes of header, 24 of fmt chunk and 12 of
    // data chunk, 48 in all.
    Bytes good = Riff({Fmt(1, 1, 22050, 16), Data16({1, 2})});
    // Copies the good file and overwrites only its RIFF size at bytes 4 to 7, leaving the content
    // intact.
    auto withRiffSize = [&](std::uint32_t size) {
        Bytes b = good;
        for (int i = 0; i < 4; ++i)
            b[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
        return b;
    };
    Chunk badRate = Fmt(1, 1, 22050, 16);
    // Replaces the lowest byte of the byte rate: 44100 is 0xAC44 and becomes 0xAC01, or 44033.
    badRate.body[8] = 1; // byte rate no longer matches
    Chunk shortFmt = Fmt(1, 1, 22050, 16);
    // Cuts off the bits per sample. Riff records the shortened size, so the chunk is intact in the
    // file and just too small for its purpose.
    shortFmt.body.resize(14);
    Bytes truncated = good;
    // The header still promises 48 bytes, but 46 remain.
    truncated.resize(truncated.size() - 2);
    Bytes trailing = good;
    trailing.insert(trailing.end(), {0, 0, 0, 0});
    Bytes chunkPastEnd = Riff({Fmt(1, 1, 22050, 16), Data16({1, 2})});
    // Eight bytes from the end is the low byte of the data chunk's size, followed by its 3 other
    // bytes and the 4-byte body.
    chunkPastEnd[chunkPastEnd.size() - 8] = 0x40; // the data chunk claims 64 bytes

    struct Case {
        const char* name;
        Bytes file;
        const char* message;
    };
    // Rows avoid a second fault that could be reported first: the 24-bit and 64-bit rows carry one
    // whole frame of data, so the sample size is what remains to complain about. Sample numbers in
    // messages count from zero, so the bad second float is sample 1.
    const std::vector<Case> cases = {
        {"empty", {}, "too short for a WAV file"},
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a WAV file"},
        {"truncated", truncated, "the file holds only 46"},
        {"bytes behind the RIFF chunk", trailing, "behind the end"},
        {"RIFF size too large", withRiffSize(400), "truncated"},
        {"chunk past the end", chunkPastEnd, "past the end of the file"},
        {"no fmt", Riff({Data16({1})}), "data chunk comes before the fmt chunk"},
        {"no data", Riff({Fmt(1, 1, 22050, 16)}), "has no data chunk"},
        {"nothing", Riff({}), "has no fmt chunk"},
        {"two fmt", Riff({Fmt(1, 1, 22050, 16), Fmt(1, 1, 22050, 16), Data16({1})}), "second fmt chunk"},
        {"two data", Riff({Fmt(1, 1, 22050, 16), Data16({1}), Data16({1})}), "second data chunk"},
        {"short fmt", Riff({shortFmt, Data16({1})}), "fmt chunk is 14 bytes"},
        {"compressed", Riff({Fmt(2, 1, 22050, 4), Data16({1})}), "sample format is 2"},
        {"three channels", Riff({Fmt(1, 3, 22050, 16), Data16({1, 2, 3})}), "3 channels"},
        {"no channels", Riff({Fmt(1, 0, 22050, 16), Data16({1})}), "0 channels"},
        {"rate zero", Riff({Fmt(1, 1, 0, 16), Data16({1})}), "sample rate 0 Hz"},
        {"24-bit", Riff({Fmt(1, 1, 22050, 24), {"data", {1, 2, 3}}}), "24 bits"},
        {"64-bit float", Riff({Fmt(3, 1, 22050, 64), {"data", Bytes(8)}}), "float samples of 64 bits"},
        {"byte rate", Riff({badRate, Data16({1})}), "byte rate"},
        {"half a frame", Riff({Fmt(1, 2, 22050, 16), Data16({1})}),
         "not a whole number of 4-byte sample frames"},
        {"empty data", Riff({Fmt(1, 1, 22050, 16), {"data", {}}}), "holds no samples"},
        {"not a number", Riff({Fmt(3, 1, 22050, 32), DataFloat({0.0f, std::bit_cast<float>(0x7FC00000u)})}),
         "sample 1 is not a finite number"},
        {"short extensible", Riff({Fmt(0xFFFE, 1, 22050, 16), Data16({1})}), "needs at least 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            WavReader::Read(c.file, "sounds/broken.wav");
            // Runs only if Read accepted the file, which must count as a failure too.
            ADD_FAILURE() << "read without complaint";
        } catch (const ContentException& e) {
            // Callers rely on the path they passed in standing at the front, so that a message
            // leads to the file.
            EXPECT_THAT(e.what(), ::testing::StartsWith("sounds/broken.wav: "));
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
        }
    }
}

// Takes the engine world and its log from TestWorld, unlike the reader tests above, which work on
// bytes in memory.
class ShippedSounds : public gloamwick::testing::TestWorld {};

// The sounds the game ships load as clips by their content path, and are what the sound tool
// promises: mono, 22050 Hz, short.
TEST_F(ShippedSounds, EveryOneLoadsThroughResources) {
    const std::filesystem::path folder = engine::ContentFolder::root() / "sounds";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Other files may lie in the folder and are not counted.
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto clip =
            engine::Resources::Load<engine::AudioClip>("sounds/" + entry.path().stem().string());
        // Ends the whole test at the first sound that fails to load, as the checks below
        // dereference the clip.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->assetPath(), "sounds/" + entry.path().filename().string());
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_GT(clip->length(), 0.0f);
        EXPECT_LE(clip->length(), 6.0f);
        EXPECT_EQ(clip->name(), entry.path().stem().string());
        ++count;
    }
    // An empty folder would pass the loop without checking anything.
    EXPECT_GT(count, 0);
    // A load that returned a clip but logged an error on the way is caught here.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace
