/*
 * Raw font bytes are searched for the character map, and the characters its Unicode subtables tie
 * to a real glyph are gathered as ranges. Ranges are appended in the order they are found, then
 * sorted and merged once at the end, and the binary search in contains relies on that last step.
 * Reads past the end of the data give 0, so a table that is cut short reads as zeros.
 */
#include "ui/kit/GlyphCoverage.h"

#include <algorithm>

namespace
{
// Bounds-checked big-endian reads of the font's tables.
struct FontBytes
{
    const juce::uint8* data;
    size_t size;

    // The offset is compared first so that size - offset cannot wrap, and offset + count is never
    // formed because it could overflow. With size 10, two bytes fit at offset 8 but not at 9.
    bool has (size_t offset, size_t count) const noexcept { return offset <= size && count <= size - offset; }
    juce::uint32 u16 (size_t offset) const noexcept
    {
        return has (offset, 2) ? (juce::uint32) ((data[offset] << 8) | data[offset + 1]) : 0;
    }
    juce::uint32 u32 (size_t offset) const noexcept { return (u16 (offset) << 16) | u16 (offset + 2); }
};

constexpr juce::uint32 cmapTag = 0x636d6170; // "cmap"

size_t findTable (const FontBytes& font, juce::uint32 tag)
{
    const auto tables = font.u16 (4);
    for (juce::uint32 i = 0; i < tables; ++i)
    {
        // The directory follows a 12-byte header with 16 bytes per table, so record 2 starts at
        // 44. Its tag comes first and the table's offset 8 bytes in.
        const size_t record = 12 + 16 * (size_t) i;
        if (font.u32 (record) == tag)
            return font.u32 (record + 8);
    }
    // Zero can stand for "not found" because the font's header occupies offset 0.
    return 0;
}
} // namespace

GlyphCoverage GlyphCoverage::fromFontData (const void* data, size_t size)
{
    GlyphCoverage coverage;
    if (data == nullptr)
        return coverage;

    const FontBytes font { static_cast<const juce::uint8*> (data), size };
    const auto cmap = findTable (font, cmapTag);
    if (cmap == 0)
        return coverage;

    const auto subtables = font.u16 (cmap + 2);
    for (juce::uint32 i = 0; i < subtables; ++i)
    {
        const size_t record = cmap + 4 + 8 * (size_t) i;
        const auto platform = font.u16 (record), encoding = font.u16 (record + 2);
        // Platform 0 is Unicode; platform 3 is Windows, with encoding 1 for the basic plane and 10
        // for the full range. Other subtables use codes that are not Unicode characters.
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (! unicode)
            continue;

        const size_t table = cmap + font.u32 (record + 4);
        const auto format = font.u16 (table);

        if (format == 4)
        {
            const auto segments = font.u16 (table + 6) / 2;
            // Four parallel arrays of 16-bit entries, with a 2-byte pad after the first. For 3
            // segments they start at 14, 22, 28 and 34 from the table.
            const size_t ends = table + 14, starts = ends + 2 * (size_t) segments + 2;
            const size_t deltas = starts + 2 * (size_t) segments, rangeOffsets = deltas + 2 * (size_t) segments;
            for (juce::uint32 s = 0; s < segments; ++s)
            {
                const auto first = font.u16 (starts + 2 * s), last = font.u16 (ends + 2 * s);
                const auto delta = font.u16 (deltas + 2 * s);
                const size_t rangeOffsetAt = rangeOffsets + 2 * s;
                const auto rangeOffset = font.u16 (rangeOffsetAt);
                for (auto c = first; c <= last && c != 0xffff; ++c)
                {
                    // Without a range offset the glyph is c plus delta modulo 65536: 0x41 with
                    // delta 0xffc3 gives 4. Otherwise the offset counts from its own position in
                    // the table.
                    auto glyph = rangeOffset == 0 ? (c + delta) & 0xffff
                                                  : font.u16 (rangeOffsetAt + rangeOffset + 2 * (size_t) (c - first));
                    // A 0 from the glyph array means "missing" and must stay 0, so delta is added
                    // to other values only.
                    if (rangeOffset != 0 && glyph != 0)
                        glyph = (glyph + delta) & 0xffff;
                    if (glyph != 0)
                        coverage.add ((juce::juce_wchar) c, (juce::juce_wchar) c);
                }
            }
        }
        else if (format == 12)
        {
            const auto groups = font.u32 (table + 12);
            // The bounds test ends the loop at the end of the data, however large the stored group
            // count is.
            for (juce::uint32 gi = 0; gi < groups && font.has (table + 16 + 12 * (size_t) gi, 12); ++gi)
            {
                const size_t group = table + 16 + 12 * (size_t) gi;
                auto first = font.u32 (group);
                const auto last = juce::jmin (font.u32 (group + 4), (juce::uint32) 0x10ffff);
                if (font.u32 (group + 8) == 0) // the first character would map to the missing glyph
                    ++first;
                if (first <= last)
                    coverage.add ((juce::juce_wchar) first, (juce::juce_wchar) last);
            }
        }
    }

    coverage.finish();
    return coverage;
}

bool GlyphCoverage::contains (juce::juce_wchar c) const noexcept
{
    // Finds the first range starting after c, so only the one before it can hold c. With 32-126
    // and 160-255, c = 130 lands on the first range and fails, as 130 > 126.
    const auto after = std::upper_bound (ranges.begin(), ranges.end(), c,
                                         [] (juce::juce_wchar value, const auto& range) { return value < range.first; });
    return after != ranges.begin() && c <= std::prev (after)->second;
}

void GlyphCoverage::add (juce::juce_wchar first, juce::juce_wchar last)
{
    if (! ranges.empty() && ranges.back().second + 1 == first)
        ranges.back().second = last;
    else
        ranges.emplace_back (first, last);
}

void GlyphCoverage::finish()
{
    std::sort (ranges.begin(), ranges.end());
    std::vector<std::pair<juce::juce_wchar, juce::juce_wchar>> merged;
    for (const auto& range : ranges)
    {
        // The + 1 also joins ranges that merely touch: 32-64 and 65-90 become 32-90. The max keeps
        // the longer end when one range lies inside another.
        if (! merged.empty() && range.first <= merged.back().second + 1)
            merged.back().second = std::max (merged.back().second, range.second);
        else
            merged.push_back (range);
    }
    ranges = std::move (merged);
}
