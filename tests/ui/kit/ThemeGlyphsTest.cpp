// Every character the interface can show must have a glyph in the theme's faces: JUCE 7 draws a
// missing one as nothing. The check reads the string literals of every source under ui/ when it runs,
// so new interface text is covered without touching this file.
#include "ui/kit/FallbackTypeface.h"
#include "ui/kit/GlyphCoverage.h"
#include "ui/kit/ThemeFonts.h"

#include "QuarnelleAssets.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace
{
void appendUtf8 (juce::MemoryOutputStream& out, juce::juce_wchar c)
{
    const auto text = juce::String::charToString (c).toStdString();
    out.write (text.data(), text.size());
}

// The text of each string literal in C++ source: escapes decoded, comments and character literals
// skipped, raw strings taken as written.
juce::StringArray stringLiteralsIn (const juce::String& source)
{
    // The scan goes byte by byte over UTF-8. That is enough because the marks it looks for are
    // ASCII, and an ASCII byte never occurs inside a longer UTF-8 sequence.
    const auto text = source.toStdString();
    juce::StringArray literals;
    size_t i = 0;
    const auto n = text.size();

    while (i < n)
    {
        const char ch = text[i];
        if (ch == '/' && i + 1 < n && text[i + 1] == '/')
        {
            i = text.find ('\n', i);
            i = i == std::string::npos ? n : i;
            continue;
        }
        if (ch == '/' && i + 1 < n && text[i + 1] == '*')
        {
            // The search starts past the opening mark, so the star in it cannot also serve as the
            // closing one. A comment left open runs to the end of the text.
            i = text.find ("*/", i + 2);
            i = i == std::string::npos ? n : i + 2;
            continue;
        }
        // Character literals must be stepped over, or the quote in '"' would open a string. A
        // quote after a hex digit, as in 1'000, is passed by as a single character instead.
        if (ch == '\'' && ! (i > 0 && std::isxdigit ((unsigned char) text[i - 1]))) // not a digit separator
        {
            // A backslash takes the next character with it, so '\'' does not end at its escaped
            // quote.
            for (++i; i < n && text[i] != '\''; ++i)
                if (text[i] == '\\')
                    ++i;
            ++i;
            continue;
        }
        if (ch == 'R' && i + 1 < n && text[i + 1] == '"')
        {
            const auto open = text.find ('(', i + 2);
            if (open == std::string::npos)
                break;
            // A raw string ends only at its own delimiter: R"x(raw "inside")x" needs )x" to close,
            // so the inner quotes stay in the text.
            const auto close = ")" + text.substr (i + 2, open - i - 2) + "\"";
            const auto end = text.find (close, open + 1);
            if (end == std::string::npos)
                break;
            literals.add (juce::String::fromUTF8 (text.data() + open + 1, (int) (end - open - 1)));
            i = end + close.size();
            continue;
        }
        if (ch != '"')
        {
            ++i;
            continue;
        }

        // Bytes are gathered first and decoded once the literal ends, because one character may be
        // spread over several escapes: \xe2\x97\x84 together make U+25C4.
        juce::MemoryOutputStream bytes;
        for (++i; i < n && text[i] != '"'; ++i)
        {
            if (text[i] != '\\' || i + 1 >= n)
            {
                bytes.writeByte (text[i]);
                continue;
            }
            const char e = text[++i];
            // Reads digits from the position after i and leaves i on the last one used, so the
            // step of the outer loop lands on the next unread character.
            auto readDigits = [&] (int maxDigits, int base) {
                juce::uint32 value = 0;
                int count = 0;
                while (count < maxDigits && i + 1 < n
                       && (base == 16 ? std::isxdigit ((unsigned char) text[i + 1]) != 0 : (text[i + 1] >= '0' && text[i + 1] <= '7')))
                {
                    value = value * (juce::uint32) base + (juce::uint32) juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) text[++i]);
                    ++count;
                }
                return value;
            };
            switch (e)
            {
                case 'x': bytes.writeByte ((char) readDigits (8, 16)); break;
                case 'u': appendUtf8 (bytes, (juce::juce_wchar) readDigits (4, 16)); break;
                case 'U': appendUtf8 (bytes, (juce::juce_wchar) readDigits (8, 16)); break;
                // One control character can stand for all three, since the glyph check skips
                // everything below 0x20.
                case 'n': case 't': case 'r': bytes.writeByte ('\n'); break;
                default:
                    if (e >= '0' && e <= '7')
                    {
                        // An octal escape has no letter in front of its digits, so i steps back to
                        // let readDigits take e as the first one.
                        --i;
                        bytes.writeByte ((char) readDigits (3, 8));
                    }
                    else
                    {
                        bytes.writeByte (e); // \" \\ \' \?
                    }
            }
        }
        ++i;
        literals.add (juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getDataSize()));
    }
    return literals;
}

// Characters the sources spell as numbers: charToString ((juce::juce_wchar) 0x2013).
std::set<juce::juce_wchar> charCodesIn (const juce::String& source)
{
    // Allows an optional cast in brackets before the number and captures the hex digits after 0x.
    // Codes written in decimal or held in a variable do not match.
    static const std::regex pattern (R"(charToString\s*\(\s*(?:\([\w:\s]*\)\s*)?0x([0-9a-fA-F]+))");
    std::set<juce::juce_wchar> codes;
    const auto text = source.toStdString();
    for (std::sregex_iterator it (text.begin(), text.end(), pattern), end; it != end; ++it)
        codes.insert ((juce::juce_wchar) std::stoul ((*it)[1].str(), nullptr, 16));
    return codes;
}

bool inkedAnywhere (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                return true;
    return false;
}

juce::Image drawnInThemeFont (const juce::String& text)
{
    // The image starts fully transparent, so any alpha found later was put there by the text.
    juce::Image image (juce::Image::ARGB, 80, 40, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.setFont (getThemeFont (16.0f, false));
    g.drawText (text, image.getBounds(), juce::Justification::centred);
    return image;
}

GlyphCoverage coverageOf (const void* data, int size)
{
    return GlyphCoverage::fromFontData (data, (size_t) size);
}
} // namespace

TEST (ThemeGlyphs, CharacterMapsReadFromTheStoredFonts)
{
    const auto inter = coverageOf (QuarnelleAssets::InterRegular_otf, QuarnelleAssets::InterRegular_otfSize);
    const auto symbols = coverageOf (QuarnelleAssets::DejaVuSans_ttf, QuarnelleAssets::DejaVuSans_ttfSize);

    for (juce::juce_wchar c = 0x20; c < 0x7f; ++c)
        EXPECT_TRUE (inter.contains (c)) << (int) c;
    EXPECT_FALSE (inter.contains (0x25c9)); // the reason for the second face
    EXPECT_TRUE (symbols.contains (0x25c9));
    // The last Unicode code point is reserved as a noncharacter, so it tests the top of the range
    // with a value a font should not map.
    EXPECT_FALSE (symbols.contains (0x10ffff));

    // Anything that is not a font covers nothing, whatever its length.
    const char junk[] = "not a font at all, just some bytes that go on";
    // The header of an OpenType file takes 12 bytes, so these lengths fall below it, exactly on it
    // and beyond it.
    for (size_t size : { (size_t) 0, (size_t) 5, (size_t) 12, sizeof (junk) })
        EXPECT_TRUE (GlyphCoverage::fromFontData (junk, size).isEmpty());
    EXPECT_TRUE (GlyphCoverage::fromFontData (nullptr, 100).isEmpty());
    EXPECT_TRUE (coverageOf (QuarnelleAssets::DejaVuSans_ttf, 300).isEmpty()); // cut short
}

TEST (ThemeGlyphs, MissingSymbolsDrawFromTheSecondFace)
{
    ThemeTypefaces::Holder keep;
    // The plain pointer outlives the temporary it came from because keep still holds the shared
    // typefaces.
    auto* typeface = dynamic_cast<FallbackTypeface*> (getThemeTypeface (false).get());
    ASSERT_NE (typeface, nullptr);
    EXPECT_FALSE (typeface->primaryHas (0x25c9));

    EXPECT_TRUE (inkedAnywhere (drawnInThemeFont (juce::String::charToString (0x25c9))));
    EXPECT_TRUE (inkedAnywhere (drawnInThemeFont (juce::String::charToString (0x25c4))));

    // Mixed text keeps its order and widths add up; plain text is laid out as before.
    const auto font = getThemeFontPlain (20.0f, true);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, juce::String ("A") + juce::String::charToString (0x25c9) + "B", 0.0f, 0.0f);
    // One glyph for each character: the symbol from the second face is neither dropped nor split.
    ASSERT_EQ (glyphs.getNumGlyphs(), 3);
    EXPECT_LT (glyphs.getGlyph (0).getRight(), glyphs.getGlyph (1).getRight());
    EXPECT_LT (glyphs.getGlyph (1).getRight(), glyphs.getGlyph (2).getRight());
    EXPECT_GT (glyphs.getGlyph (1).getBounds().getWidth(), 1.0f);
    EXPECT_NEAR (font.getStringWidthFloat ("A" + juce::String::charToString (0x25c9)),
                 font.getStringWidthFloat ("A") + font.getStringWidthFloat (juce::String::charToString (0x25c9)), 0.01f);
    juce::Path outline;
    glyphs.createPath (outline);
    EXPECT_FALSE (outline.isEmpty());
}

TEST (ThemeGlyphs, LiteralScannerDecodesWhatSourcesWrite)
{
    // The outer raw string hands the escapes to the scanner undecoded. The quoted words in the two
    // comments and the '"' character must not appear in the result, and 1'000 must not hide the
    // literal that follows it.
    const auto found = stringLiteralsIn (R"src(
        // "in a comment"
        auto a = "plain \"quoted\"";    /* "block" */
        auto b = u8"\u25C9 on";
        auto c = juce::CharPointer_UTF8 ("\xe2\x97\x84");
        char d = '"'; int e = 1'000;
        auto f = R"x(raw "inside")x";
    )src");
    const juce::StringArray expected { "plain \"quoted\"", juce::String::charToString (0x25c9) + " on",
                                       juce::String::charToString (0x25c4), "raw \"inside\"" };
    EXPECT_EQ (found, expected);
    EXPECT_EQ (charCodesIn ("juce::String::charToString ((juce::juce_wchar) 0x2013)"), std::set<juce::juce_wchar> { 0x2013 });
}

TEST (ThemeGlyphs, EveryCharacterOfTheInterfaceHasAGlyph)
{
    ThemeTypefaces::Holder keep;
    std::set<juce::juce_wchar> used;
    int files = 0;
    const juce::File uiFolder (juce::String (QUARNELLE_SOURCE_DIR) + "/ui");
    for (const auto& entry : juce::RangedDirectoryIterator (uiFolder, true, "*.cpp;*.h", juce::File::findFiles))
    {
        ++files;
        const auto source = entry.getFile().loadFileAsString();
        // Takes in all literals, include paths and other text never shown among them, so the set
        // may be larger than what the interface displays but does not depend on how a string is
        // used.
        for (const auto& literal : stringLiteralsIn (source))
            for (auto p = literal.getCharPointer(); ! p.isEmpty();)
                used.insert (p.getAndAdvance());
        for (auto code : charCodesIn (source))
            used.insert (code);
    }
    // Without this, a wrong or empty folder would leave almost nothing to check and the test would
    // pass.
    ASSERT_GT (files, 50) << uiFolder.getFullPathName();

    // Symbols the pages still to come will show.
    const juce::String symbols (juce::CharPointer_UTF8 ("\xe2\x97\x84\xe2\x96\xba\xe2\x86\x91\xe2\x86\x93\xe2\x97\x89"
                                                        "\xe2\x98\x85\xe2\x97\x8f\xe2\x97\x8b\xe2\x80\x93\xe2\x80\xa2"
                                                        "\xe2\x80\xa6\xc2\xb0\xc3\x97"));
    for (auto p = symbols.getCharPointer(); ! p.isEmpty();)
        used.insert (p.getAndAdvance());

    for (const auto c : used)
    {
        // Control characters, such as the newlines decoded from escapes, need no glyph.
        if (c < 0x20)
            continue;
        // Regular and bold are separate faces, so a character present in one may still be absent
        // from the other.
        EXPECT_TRUE (themeFontCanDraw (c, false)) << "U+" << juce::String::toHexString ((int) c).toUpperCase();
        EXPECT_TRUE (themeFontCanDraw (c, true)) << "U+" << juce::String::toHexString ((int) c).toUpperCase();
    }
}
