#pragma once

// The fourteen tempo-synced note divisions that "noteDivision" selects, with their lengths in quarter
// notes. The beat values are the stored decimals (1.333, not 4/3): synced times depend on them.
struct NoteDivision
{
    const char* name;
    float beats;
};

struct NoteDivisionTable
{
    static constexpr int count = 14;
    static constexpr int defaultIndex = 5;

    static constexpr NoteDivision rows[count] {
        { "1/1", 4.0f },     { "1/2d", 3.0f },     { "1/2", 2.0f },      { "1/2t", 1.333f },
        { "1/4d", 1.5f },    { "1/4", 1.0f },      { "1/4t", 0.6667f },  { "1/8d", 0.75f },
        { "1/8", 0.5f },     { "1/8t", 0.3333f },  { "1/16d", 0.375f },  { "1/16", 0.25f },
        { "1/16t", 0.1667f }, { "1/32", 0.125f },
    };

    // Any index outside the table (negative ones included) selects the default row.
    static const NoteDivision& row (int index) noexcept
    {
        return rows[static_cast<unsigned> (index) < static_cast<unsigned> (count) ? index : defaultIndex];
    }
};

int noteDivisionCount() noexcept;
const char* noteDivisionName (int index) noexcept;

// Milliseconds for one division at the given tempo, limited to 1..2000 ms.
float noteDivisionToMs (int index, double bpm) noexcept;

// Rate in hertz of one cycle per division; periods shorter than 10 ms give 100 Hz.
float noteDivisionToHz (int index, double bpm) noexcept;
