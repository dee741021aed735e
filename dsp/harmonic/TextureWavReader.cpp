/*
 * Decodes a WAV image in memory into two float channels. walkChunks notes the format and the place
 * of the samples in a WavLayout, isSupported accepts or refuses it, and readSample converts one
 * value at a time. The layout points into the caller's bytes rather than copying them. The output
 * is first touched after the last check that can refuse the data.
 */
#include "dsp/harmonic/TextureWavReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
constexpr uint16_t formatPcm = 1, formatFloat = 3, formatExtensible = 0xfffe;

uint16_t readU16 (const uint8_t* p) noexcept { return (uint16_t) (p[0] | (p[1] << 8)); }

uint32_t readU32 (const uint8_t* p) noexcept
{
    // Widened before the shift, since a top byte of 0x80 or more moved up by 24 would overflow an
    // int.
    return (uint32_t) p[0] | ((uint32_t) p[1] << 8) | ((uint32_t) p[2] << 16) | ((uint32_t) p[3] << 24);
}

bool isId (const uint8_t* p, const char* id) noexcept { return std::memcmp (p, id, 4) == 0; }

// What walkChunks gathers. An extensible tag is already resolved in format, and sampleBytes counts
// the bytes present, not the declared size.
struct WavLayout
{
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool hasFormat = false;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
};

// "fmt " body. An extensible header names the real encoding in its sub-format; reading it by the
// outer tag would decode float files as integers.
void readFormat (const uint8_t* body, size_t bodyBytes, WavLayout& layout) noexcept
{
    if (bodyBytes < 16)
        return;

    layout.format = readU16 (body);
    layout.channels = readU16 (body + 2);
    layout.rate = readU32 (body + 4);
    layout.bits = readU16 (body + 14);
    layout.hasFormat = true;

    // The sub-format starts at byte 24 and its first two bytes hold the tag. A body too short for
    // it gets 0, which isSupported refuses.
    if (layout.format == formatExtensible)
        layout.format = bodyBytes >= 40 ? readU16 (body + 24) : 0;
}

bool walkChunks (const uint8_t* bytes, size_t length, WavLayout& layout) noexcept
{
    // 64-bit offsets: a declared size near 4 GB must not wrap around to an earlier position.
    uint64_t header = 12;
    while (header + 8 <= length)
    {
        const uint8_t* p = bytes + header;
        const uint64_t declared = readU32 (p + 4);
        const uint64_t body = header + 8;
        // A data chunk that declares more than the file holds is cut to what is there. The loop
        // condition keeps body within length, so the subtraction cannot wrap.
        const size_t available = (size_t) std::min<uint64_t> (declared, length - body);

        if (isId (p, "fmt "))
            readFormat (bytes + body, available, layout);
        else if (isId (p, "data"))
        {
            layout.samples = bytes + body;
            layout.sampleBytes = available;
        }

        // Chunks are padded to even length: a body at 20 declaring 17 bytes puts the next header
        // at 38. Each pass moves on by at least 8, so the walk ends.
        header = body + declared + (declared & 1);
    }
    return layout.hasFormat && layout.samples != nullptr;
}

bool isSupported (const WavLayout& l) noexcept
{
    const bool encodingKnown = (l.format == formatPcm && (l.bits == 8 || l.bits == 16 || l.bits == 24 || l.bits == 32))
                            || (l.format == formatFloat && (l.bits == 32 || l.bits == 64));
    // parse divides by the frame size, which zero channels would make zero.
    return encodingKnown && l.channels > 0
        && (double) l.rate >= TextureWavReader::minSampleRate && (double) l.rate <= TextureWavReader::maxSampleRate;
}

// Non-finite or absurd values would blow up the resonators the loop feeds.
template <typename Float>
float readFloat (const uint8_t* p) noexcept
{
    Float f;
    // Copied because a sample may sit at an address not aligned for its type.
    std::memcpy (&f, p, sizeof (f));
    return std::isfinite (f) ? (float) std::clamp (f, (Float) -4, (Float) 4) : 0.0f;
}

float readSample (const uint8_t* p, const WavLayout& l) noexcept
{
    if (l.format == formatFloat)
        return l.bits == 64 ? readFloat<double> (p) : readFloat<float> (p);
    switch (l.bits)
    {
        case 8: return (float) ((int) p[0] - 128) / 128.0f; // 8-bit PCM alone is unsigned
        case 16: return (float) (int16_t) readU16 (p) / 32768.0f;
        // The bytes fill the top of a 32-bit word so that shifting back down extends the sign:
        // three bytes of 0xff become -1.
        case 24: return (float) ((int32_t) (((uint32_t) p[0] << 8) | ((uint32_t) p[1] << 16) | ((uint32_t) p[2] << 24)) >> 8) / 8388608.0f;
        default: return (float) ((double) (int32_t) readU32 (p) / 2147483648.0);
    }
}
} // namespace

bool TextureWavReader::parse (const void* data, size_t length, juce::AudioBuffer<float>& out, double& sampleRate)
{
    const auto* bytes = static_cast<const uint8_t*> (data);
    // 44 bytes are the 12 of the RIFF header, 24 for the smallest format chunk and 8 for a data
    // header.
    if (bytes == nullptr || length < 44 || ! isId (bytes, "RIFF") || ! isId (bytes + 8, "WAVE"))
        return false;

    WavLayout layout;
    if (! walkChunks (bytes, length, layout) || ! isSupported (layout))
        return false;

    const size_t bytesPerSample = layout.bits / 8u;
    const size_t frameBytes = bytesPerSample * layout.channels;
    // Drops an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames.
    const size_t frames = layout.sampleBytes / frameBytes;
    if (frames <= 1 || frames > (size_t) maxFrames)
        return false;

    out.setSize (2, (int) frames, false, false, true);
    for (int c = 0; c < 2; ++c)
    {
        const size_t source = std::min<size_t> ((size_t) c, layout.channels - 1u);
        float* dest = out.getWritePointer (c);
        const uint8_t* p = layout.samples + source * bytesPerSample;
        for (size_t i = 0; i < frames; ++i, p += frameBytes)
            dest[i] = readSample (p, layout);
    }
    sampleRate = (double) layout.rate;
    return true;
}
