/*
 * Turns the update server's JSON text into a version and an address, and decides what the panel
 * shows for them. parseUpdateReply filters the body, applyUpdateReply compares its version with
 * the plug-in's through compareVersions, and updateDownloadAddress checks the address when a link
 * is wanted. An empty version stands for "no usable reply" along the way. The functions share no
 * mutable state.
 */
#include "ui/editor/UpdateReply.h"

namespace
{
// A part's leading integer kept as text, so that no length of digits can overflow.
struct VersionPart
{
    int sign = 0; // -1, 0 or +1
    juce::String magnitude; // digits without leading zeros; empty for 0
};

VersionPart readVersionPart (const juce::String& part)
{
    auto p = part.getCharPointer();
    while (juce::CharacterFunctions::isWhitespace (*p))
        ++p;

    int sign = 1;
    if (*p == '-' || *p == '+')
    {
        sign = *p == '-' ? -1 : 1;
        ++p;
    }

    // Leading zeros go so that the length of the digits alone can rank two numbers: "007b" becomes
    // "7".
    while (*p == '0')
        ++p;

    const auto digitsStart = p;
    while (*p >= '0' && *p <= '9')
        ++p;

    VersionPart result;
    result.magnitude = juce::String (digitsStart, p);
    // "-0" and a part without digits both end with sign 0, so they compare equal.
    result.sign = result.magnitude.isEmpty() ? 0 : sign;
    return result;
}

int compareVersionParts (const VersionPart& a, const VersionPart& b)
{
    if (a.sign != b.sign)
        return a.sign < b.sign ? -1 : 1;

    // More digits means a larger number, so "10" beats "9" although it sorts before it as text. At
    // equal length, text order is number order.
    int magnitudeOrder = 0;
    if (a.magnitude.length() != b.magnitude.length())
        magnitudeOrder = a.magnitude.length() < b.magnitude.length() ? -1 : 1;
    else
        magnitudeOrder = juce::jlimit (-1, 1, a.magnitude.compare (b.magnitude));

    // The sign turns the order round for negatives: -3 against -2 has the larger magnitude and
    // yields -1. Two zeros yield 0.
    return a.sign * magnitudeOrder;
}

bool isPrintableAscii (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < 0x20 || *p > 0x7e)
            return false;
    return true;
}

// JUCE's JSON reader recurses once per level: a body of a few thousand brackets could exhaust the
// small stack of a host's thread. A version reply is one flat object.
bool jsonNestingWithin (const juce::String& body, int maxDepth)
{
    // Brackets inside strings don't count, which is why quotes and backslashes are tracked. With a
    // limit of 16, the 17th open bracket fails.
    int depth = 0;
    bool inString = false, escaped = false;
    for (auto p = body.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
        {
            if (++depth > maxDepth)
                return false;
        }
        else if (c == '}' || c == ']')
            --depth;
    }
    return true;
}

juce::String makerWebsite()
{
    return JucePlugin_ManufacturerWebsite;
}
} // namespace

juce::String pluginVersionText()
{
    return JucePlugin_VersionString;
}

int compareVersions (const juce::String& a, const juce::String& b)
{
    const auto partsA = juce::StringArray::fromTokens (a, ".", "");
    const auto partsB = juce::StringArray::fromTokens (b, ".", "");

    // The first differing part decides: "1.10" against "1.9" gives 1 at the second part, and later
    // parts are not read.
    for (int i = 0; i < juce::jmax (partsA.size(), partsB.size()); ++i)
    {
        // StringArray gives an empty text past the end: a missing part counts as 0.
        const auto order = compareVersionParts (readVersionPart (partsA[i]), readVersionPart (partsB[i]));
        if (order != 0)
            return order;
    }
    return 0;
}

UpdateReply parseUpdateReply (const juce::String& body)
{
    constexpr int maxNesting = 16;
    constexpr int maxVersionLength = 32;

    juce::var json;
    // The order of the tests matters: the depth check has to pass before the recursive parser sees
    // the body.
    if (! jsonNestingWithin (body, maxNesting) || juce::JSON::parse (body, json).failed() || ! json.isObject())
        return {};

    const auto version = json.getProperty ("version", {});
    // A bare JSON number is accepted, but 1.10 arrives as the number 1.1; a quoted version keeps
    // its zero.
    const bool versionIsText = version.isString() || version.isInt() || version.isInt64() || version.isDouble();
    auto versionText = versionIsText ? version.toString() : juce::String();
    if (versionText.isEmpty() || versionText.length() > maxVersionLength || ! isPrintableAscii (versionText))
        return {};

    const auto url = json.getProperty ("url", {});
    // An address of the wrong type doesn't spoil the reply: it becomes empty, and
    // updateDownloadAddress then falls back to the download page.
    return { versionText, url.isString() ? url.toString() : juce::String() };
}

UpdateNotice applyUpdateReply (const UpdateNotice& notice, const UpdateReply& reply)
{
    if (reply.version.isEmpty())
        return notice;
    // An equal or older version also replaces the notice, which withdraws one shown before.
    return { compareVersions (reply.version, pluginVersionText()) > 0, reply.version, reply.url };
}

juce::String updateNoticeText (const juce::String& latestVersion)
{
    return "UPDATE AVAILABLE  v" + latestVersion;
}

juce::String settingsVersionLineText()
{
    const auto webAddress = makerWebsite().fromFirstOccurrenceOf ("://", false, false).toUpperCase();
    return "QUARNELLE  v" + pluginVersionText() + "   " + juce::String::charToString (0x00b7) + "   " + webAddress;
}

juce::String updateDownloadAddress (const juce::String& replyUrl)
{
    constexpr int maxAddressLength = 2048;
    const auto lower = replyUrl.toLowerCase();
    // The prefix length doubles as the index of the first character after it, and 0 means no web
    // scheme. The lower-case copy serves this test only; the address is returned as it came.
    const auto scheme = lower.startsWith ("https://") ? 8 : lower.startsWith ("http://") ? 7 : 0;

    const bool isWebAddress = scheme > 0 && replyUrl.length() <= maxAddressLength && isPrintableAscii (replyUrl)
                              && ! replyUrl.containsChar (' ') && replyUrl.length() > scheme
                              && replyUrl[scheme] != '/';
    return isWebAddress ? replyUrl : makerDownloadPage();
}

juce::String makerDownloadPage()
{
    return makerWebsite() + "/downloads";
}

juce::String makerSupportAddress()
{
    return JucePlugin_ManufacturerEmail;
}

juce::String updateServerBaseAddress()
{
    // An administrator's mirror, or a local server in tests; only a web address is taken.
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("QUARNELLE_UPDATE_URL", {}).trim();
    // Any other value is ignored without an error, and the choice falls through to the build's
    // address.
    if (fromEnvironment.startsWithIgnoreCase ("http://") || fromEnvironment.startsWithIgnoreCase ("https://"))
        return fromEnvironment;
#ifdef QUARNELLE_UPDATE_URL
    return QUARNELLE_UPDATE_URL;
#else
    return makerWebsite();
#endif
}
