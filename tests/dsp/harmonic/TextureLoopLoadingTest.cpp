/*
 * Checks how texture loops get from WAV bytes into the library's slots, and when they are read
 * again. Helpers build WAV files in memory from a WavSpec, writeUserLoop puts them in the texture
 * folder, and a library or a whole processor then loads them. A usable file replaces the loop of
 * its slot, and an unusable one must leave the stored loop there bit for bit. The reader is also
 * called directly on bytes with overstated sizes or extreme sample values. The last test counts
 * loads over repeated prepares of one processor, so its steps depend on their order.
 */
#include "dsp/harmonic/TextureLibrary.h"
#include "dsp/harmonic/TextureWavReader.h"
#include "helpers/OfflineRender.h"
#include "presets/DocumentsFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace
{
constexpr int rainSlot = 5;
constexpr int storedRainFrames = 358155;

// The value every test file holds at frame i of channel c: multiples of 1/64, exact in every encoding.
float pattern (int c, int i) { return ((float) (i % 64) - 32.0f) / 64.0f * (c == 0 ? 1.0f : -0.5f); }

// The tests fill this by position, as in { 3, 64, 2, 96000, 1000, true }, so a field added or
// moved anywhere but at the end shifts the values of existing rows.
struct WavSpec
{
    int format = 1; // 1 PCM, 3 float, or any other tag
    int bits = 16;
    int channels = 2;
    int rate = 48000;
    int frames = 1000;
    bool extensible = false;
    bool oddChunkFirst = false; // an odd-sized chunk, padded, before "fmt "
};

void put16 (std::string& s, int v) { s += (char) (v & 0xff); s += (char) ((v >> 8) & 0xff); }
void put32 (std::string& s, juce::uint32 v) { for (int i = 0; i < 4; ++i) s += (char) ((v >> (8 * i)) & 0xff); }
// The pad byte that keeps the next chunk on an even offset isn't counted in the declared size:
// "abc" declares 3 but takes 12 bytes with its header. Four characters are copied from id, so it
// must have at least that many.
void chunk (std::string& s, const char* id, const std::string& body, juce::uint32 declared)
{
    s.append (id, 4);
    put32 (s, declared);
    s += body;
    if (body.size() % 2 == 1)
        s += '\0';
}
void chunk (std::string& s, const char* id, const std::string& body) { chunk (s, id, body, (juce::uint32) body.size()); }

std::string encodeSample (const WavSpec& w, float v)
{
    std::string s;
    // Float samples are copied in the machine's own byte order, which matches WAV on a
    // little-endian host. Other widths of format 3, such as 16 bits, fall through to the integer
    // encoding and serve as files the reader must refuse.
    if (w.format == 3 && w.bits == 32)
    {
        char b[4];
        std::memcpy (b, &v, 4);
        return std::string (b, 4);
    }
    if (w.format == 3 && w.bits == 64)
    {
        const double d = v;
        char b[8];
        std::memcpy (b, &d, 8);
        return std::string (b, 8);
    }
    // Full scale is 2^(bits - 1). At 8 bits -0.34375 becomes -44 and is stored as 84; at 16 bits
    // -0.5 becomes -16384, bytes 00 c0. Channel 1 of the pattern moves in steps of 1/128, exactly
    // one 8-bit step, so nothing is rounded.
    auto scaled = (juce::int64) std::llround ((double) v * std::pow (2.0, w.bits - 1));
    if (w.bits == 8)
        scaled += 128; // 8-bit PCM is unsigned
    for (int i = 0; i < w.bits / 8; ++i)
        s += (char) ((scaled >> (8 * i)) & 0xff);
    return s;
}

std::string formatBody (const WavSpec& w)
{
    const int blockAlign = w.bits / 8 * w.channels;
    std::string fmt;
    put16 (fmt, w.extensible ? 0xfffe : w.format);
    put16 (fmt, w.channels);
    put32 (fmt, (juce::uint32) w.rate);
    put32 (fmt, (juce::uint32) (w.rate * blockAlign));
    put16 (fmt, blockAlign);
    put16 (fmt, w.bits);
    if (w.extensible)
    {
        put16 (fmt, 22);
        put16 (fmt, w.bits);
        put32 (fmt, w.channels == 1 ? 4u : 3u);
        put16 (fmt, w.format); // the sub-format GUID starts with the real format tag
        fmt += std::string ("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    return fmt;
}

// With the 16-byte format body and no odd chunk, the format tag sits at offset 20, the channels at
// 22, the rate at 24, the data size at 40 and the first sample at 44. The tests patch bytes at
// these places, so a change of layout here breaks them. The RIFF size counts what follows it, 8
// bytes less than the file.
std::string makeWav (const WavSpec& w)
{
    std::string data;
    for (int i = 0; i < w.frames; ++i)
        for (int c = 0; c < w.channels; ++c)
            data += encodeSample (w, pattern (c, i));

    std::string body = "WAVE";
    if (w.oddChunkFirst)
        chunk (body, "LIST", "abc");
    chunk (body, "fmt ", formatBody (w));
    chunk (body, "data", data);
    std::string file = "RIFF";
    put32 (file, (juce::uint32) body.size());
    return file + body;
}

juce::File textureFolder() { return TextureLibrary::folderUnder (getUserDocumentsFolder()); }

void writeUserLoop (const std::string& bytes, const char* name = "Rain.wav")
{
    textureFolder().createDirectory();
    ASSERT_TRUE (textureFolder().getChildFile (name).replaceWithData (bytes.data(), bytes.size()));
}

// The folder is removed before each test as well as after, so a Rain.wav left by an aborted run
// can't replace the stored loop.
class TextureLoopLoading : public ::testing::Test
{
protected:
    void SetUp() override { textureFolder().deleteRecursively(); }
    void TearDown() override { textureFolder().deleteRecursively(); }
};

::testing::AssertionResult holdsPattern (const TextureSlot& slot, int frames, int channels, double rate)
{
    // A slot is expected to have two channels whatever the file had: mono is held in both, so both
    // are compared with channel 0, and of four channels the first two are kept. The rate must be
    // the file's own, as loading doesn't resample.
    if (! slot.loaded || slot.buffer.getNumChannels() != 2 || slot.buffer.getNumSamples() != frames || slot.sampleRate != rate)
        return ::testing::AssertionFailure() << "loaded " << slot.loaded << ", " << slot.buffer.getNumSamples()
                                             << " frames at " << slot.sampleRate;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
            if (slot.buffer.getSample (c, i) != pattern (channels == 1 ? 0 : c, i))
                return ::testing::AssertionFailure() << "channel " << c << " frame " << i << ": "
                                                     << slot.buffer.getSample (c, i) << " != " << pattern (c, i);
    return ::testing::AssertionSuccess();
}

bool sameAudio (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}
} // namespace

TEST_F (TextureLoopLoading, StoredLoopsLoadWhenTheFolderIsEmpty)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    OfflineRender::HostTransport transport;
    OfflineRender::prepare (*processor, transport, 48000.0, 512);

    EXPECT_TRUE (textureFolder().isDirectory()); // created for the user to fill
    // One count per slot, in slot order. The loop runs to numSlots, so a new slot needs an entry
    // here.
    const int frames[] = { 403130, 524514, 405720, 358155, 524514, 358155, 509355, 348390 };
    for (int i = 0; i < TextureLibrary::numSlots; ++i)
    {
        const auto& slot = processor->engines.textureLibrary.slot (i);
        EXPECT_TRUE (slot.loaded) << TextureLibrary::fileName (i);
        EXPECT_EQ (slot.sampleRate, 44100.0);
        EXPECT_EQ (slot.buffer.getNumChannels(), 2);
        EXPECT_EQ (slot.buffer.getNumSamples(), frames[i]) << TextureLibrary::fileName (i);
        EXPECT_GT (slot.buffer.getMagnitude (0, slot.buffer.getNumSamples()), 0.01f);
    }
}

TEST_F (TextureLoopLoading, UserFilesOverrideInEveryEncoding)
{
    const struct { const char* name; WavSpec spec; } cases[] = {
        { "16-bit", { 1, 16, 2, 48000 } },
        { "24-bit", { 1, 24, 2, 96000 } },
        { "32-bit int", { 1, 32, 2, 44100 } },
        { "32-bit float", { 3, 32, 2, 48000 } },
        { "8-bit", { 1, 8, 2, 44100 } },
        { "64-bit float", { 3, 64, 2, 48000 } },
        { "mono 8-bit", { 1, 8, 1, 22050 } },
        { "extensible 64-bit float", { 3, 64, 2, 96000, 1000, true } },
        { "extensible float", { 3, 32, 2, 48000, 1000, true } },
        { "extensible 24-bit", { 1, 24, 2, 48000, 1000, true } },
        { "mono 16-bit", { 1, 16, 1, 22050 } },
        { "mono extensible float", { 3, 32, 1, 48000, 1000, true } },
        { "four channels", { 1, 16, 4, 48000 } },
        { "odd chunk before fmt", { 1, 24, 2, 48000, 999, false, true } },
        { "two frames", { 1, 16, 2, 48000, 2 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        writeUserLoop (makeWav (c.spec));
        // A new library has read nothing yet, so each case is loaded from disk even when its file
        // is as long as the previous one.
        TextureLibrary library;
        library.loadAll (textureFolder());
        EXPECT_TRUE (holdsPattern (library.slot (rainSlot), c.spec.frames, c.spec.channels, c.spec.rate));
        EXPECT_EQ (library.slot (0).buffer.getNumSamples(), 403130); // the others stay stored
    }
}

TEST_F (TextureLoopLoading, UnusableUserFilesFallBackToTheStoredLoop)
{
    TextureLibrary reference;
    reference.loadAll (textureFolder());
    const auto& stored = reference.slot (rainSlot).buffer;
    ASSERT_EQ (stored.getNumSamples(), storedRainFrames);

    const auto good = makeWav ({});
    // Overwrites bytes in a copy without changing its length. Replacements that hold zero bytes
    // are built with an explicit length, as a plain literal would end at the first zero.
    auto patched = [&] (size_t offset, const std::string& bytes) { auto s = good; s.replace (offset, bytes.size(), bytes); return s; };
    std::string u32Max;
    put32 (u32Max, 0xffffffffu);

    // "fmt body past the end" declares 16 bytes and has 8, after a complete data chunk, so only
    // the format is short. The huge chunk's body starts at 20: in 32-bit arithmetic 20 +
    // 0xffffffff + 1 pad byte wraps back to 20, exactly where a good fmt chunk stands, so a
    // wrapped offset would accept the file. The 40 zeros in the last case read as five chunks of
    // size 0.
    const struct { const char* name; std::string bytes; } cases[] = {
        { "empty", "" },
        { "cut inside the header", good.substr (0, 30) },
        { "not RIFF", patched (0, "RIFX") },
        { "not WAVE", patched (8, "AVI ") },
        { "16-bit float", makeWav ({ 3, 16 }) },
        { "64-bit PCM", makeWav ({ 1, 64 }) },
        { "A-law", makeWav ({ 6, 16 }) },
        { "12-bit PCM", makeWav ({ 1, 12 }) },
        { "extensible without its sub-format", patched (20, std::string ("\xfe\xff", 2)) },
        { "no channels", patched (22, std::string ("\0\0", 2)) },
        { "rate 0", patched (24, std::string ("\0\0\0\0", 4)) },
        { "absurd rate", patched (24, u32Max) },
        { "one frame", makeWav ({ 1, 16, 2, 48000, 1 }) },
        { "fmt body past the end", good.substr (0, 12) + "data" + std::string ("\x18\0\0\0", 4) + std::string (24, '\0')
                                       + "fmt " + std::string ("\x10\0\0\0", 4) + good.substr (20, 8) },
        { "huge chunk before fmt", "RIFF" + u32Max + "WAVE" + "JUNK" + u32Max + good.substr (12) },
        { "data but no fmt", good.substr (0, 12) + good.substr (36) },
        { "fmt but no data", good.substr (0, 36) + std::string (40, '\0') },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        writeUserLoop (c.bytes);
        TextureLibrary library;
        library.loadAll (textureFolder());
        const auto& slot = library.slot (rainSlot);
        EXPECT_TRUE (slot.loaded);
        EXPECT_EQ (slot.sampleRate, 44100.0);
        EXPECT_TRUE (sameAudio (slot.buffer, stored));
    }
}

// The reader on its own, for what a file may declare beyond its end or hold as float.
TEST (TextureWavReader, TrustsNoDeclaredSizeAndNoFloatValue)
{
    juce::AudioBuffer<float> out;
    double rate = 0.0;

    for (const WavSpec spec : { WavSpec { 1, 16, 2, 48000, 100 }, WavSpec { 1, 8, 2, 48000, 100 },
                                WavSpec { 3, 64, 2, 48000, 100 } })
    {
        SCOPED_TRACE (spec.bits);
        // A data chunk that claims more than the file holds: only the frames that are there.
        auto overstated = makeWav (spec);
        // The data size at offset 40 becomes 0x7fffffff, about 2 GB, while only 100 frames follow.
        overstated.replace (40, 4, std::string ("\xff\xff\xff\x7f", 4));
        ASSERT_TRUE (TextureWavReader::parse (overstated.data(), overstated.size(), out, rate));
        EXPECT_EQ (out.getNumSamples(), 100);

        // ... and a final partial frame is dropped rather than read past the end.
        const auto partial = overstated.substr (0, overstated.size() - (size_t) (spec.bits / 8 * 2 - 1));
        // The cut leaves one byte of the last frame: a 16-bit stereo frame has 4 bytes and loses
        // 3, so 99 whole frames remain.
        ASSERT_TRUE (TextureWavReader::parse (partial.data(), partial.size(), out, rate));
        EXPECT_EQ (out.getNumSamples(), 99);
    }

    // Non-finite floats become silence; finite ones are kept within what the chain can carry.
    auto floats = makeWav ({ 3, 32, 1, 48000, 4 });
    const float values[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1.0e30f, -0.25f };
    std::memcpy (&floats[44], values, sizeof (values));
    ASSERT_TRUE (TextureWavReader::parse (floats.data(), floats.size(), out, rate));
    EXPECT_EQ (out.getSample (0, 0), 0.0f);
    EXPECT_EQ (out.getSample (0, 1), 0.0f);
    EXPECT_EQ (out.getSample (1, 2), 4.0f);
    EXPECT_EQ (out.getSample (1, 3), -0.25f);

    // A failed parse leaves the previous contents alone.
    EXPECT_FALSE (TextureWavReader::parse (floats.data(), 43, out, rate));
    EXPECT_EQ (out.getNumSamples(), 4);
    EXPECT_EQ (rate, 48000.0);

    // Doubles the same, including values no float can hold.
    auto doubles = makeWav ({ 3, 64, 1, 48000, 4 });
    const double wide[] = { -std::numeric_limits<double>::infinity(), 1.0e300, 1.0e-300, -0.125 };
    std::memcpy (&doubles[44], wide, sizeof (wide));
    ASSERT_TRUE (TextureWavReader::parse (doubles.data(), doubles.size(), out, rate));
    EXPECT_EQ (out.getSample (0, 0), 0.0f);
    // 1.0e300 has to be limited while it is still a double: it is out of range for a float, and
    // narrowed first it couldn't be told from an infinity, which becomes 0.
    EXPECT_EQ (out.getSample (0, 1), 4.0f);
    EXPECT_EQ (out.getSample (0, 2), 0.0f);
    EXPECT_EQ (out.getSample (1, 3), -0.125f);

    // 8-bit samples are unsigned: 0 is the bottom, 128 silence, 255 the top.
    auto bytes = makeWav ({ 1, 8, 1, 48000, 3 });
    // Each byte maps to (b - 128) / 128. Three mono bytes make an odd data chunk, so byte 47 is
    // padding and not a fourth frame.
    bytes[44] = (char) 0;
    bytes[45] = (char) 128;
    bytes[46] = (char) 255;
    ASSERT_TRUE (TextureWavReader::parse (bytes.data(), bytes.size(), out, rate));
    EXPECT_EQ (out.getSample (0, 0), -1.0f);
    EXPECT_EQ (out.getSample (0, 1), 0.0f);
    EXPECT_EQ (out.getSample (1, 2), 127.0f / 128.0f);
}

TEST_F (TextureLoopLoading, PreparingAgainReadsOnlyWhatChanged)
{
    auto processor = std::make_unique<QuarnelleAudioProcessor>();
    OfflineRender::HostTransport transport;
    // The library belongs to the processor, so what it remembers of each file lasts from one
    // prepare to the next.
    auto& library = processor->engines.textureLibrary;
    auto prepare = [&] { OfflineRender::prepare (*processor, transport, 48000.0, 512); };

    prepare();
    EXPECT_EQ (library.getLoadCount(), TextureLibrary::numSlots);
    library.slot (rainSlot).playPosition = 1234.0;
    prepare();
    EXPECT_EQ (library.getLoadCount(), TextureLibrary::numSlots);
    EXPECT_EQ (library.slot (rainSlot).playPosition, 0.0); // kept, but rewound

    writeUserLoop (makeWav ({ 1, 16, 2, 48000, 1000 }));
    prepare();
    EXPECT_EQ (library.getLoadCount(), TextureLibrary::numSlots + 1);
    EXPECT_TRUE (holdsPattern (library.slot (rainSlot), 1000, 2, 48000.0));
    prepare();
    EXPECT_EQ (library.getLoadCount(), TextureLibrary::numSlots + 1);

    // Another size, then the same size with a newer date: both are new files.
    writeUserLoop (makeWav ({ 1, 16, 2, 48000, 800 }));
    prepare();
    EXPECT_EQ (library.getLoadCount(), TextureLibrary::numSlots + 2);
    EXPECT_TRUE (holdsPattern (library.slot (rainSlot), 800, 2, 48000.0));

    writeUserLoop (makeWav ({ 1, 16, 2, 44100, 800 }));
    const auto file = textureFolder().getChildFile ("Rain.wav");
    // 800 frames of 16-bit stereo give 3244 bytes both times, so the size can't tell the two files
    // apart. Moving the date 5 seconds on makes it differ even where time stamps are coarse.
    file.setLastModificationTime (file.getLastModificationTime() + juce::RelativeTime::seconds (5.0));
    prepare();
    EXPECT_EQ (library.getLoadCount(), TextureLibrary::numSlots + 3);
    EXPECT_EQ (library.slot (rainSlot).sampleRate, 44100.0);

    // A file that fails keeps failing without being read again; removing it brings the stored loop back.
    writeUserLoop ("not a wav file");
    prepare();
    prepare();
    // The failed read counts once, for the first of the two prepares, and the stored loop stands
    // in the slot meanwhile.
    EXPECT_EQ (library.getLoadCount(), TextureLibrary::numSlots + 4);
    EXPECT_EQ (library.slot (rainSlot).buffer.getNumSamples(), storedRainFrames);

    file.deleteFile();
    prepare();
    EXPECT_EQ (library.getLoadCount(), TextureLibrary::numSlots + 5);
    EXPECT_EQ (library.slot (rainSlot).buffer.getNumSamples(), storedRainFrames);
    EXPECT_TRUE (library.slot (rainSlot).loaded);
}
