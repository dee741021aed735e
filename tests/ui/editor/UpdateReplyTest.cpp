/*
 * Checks the plain functions between a server's answer and what the user sees: comparing version
 * texts, parsing the reply, deciding whether to show a notice, and choosing the address to open.
 * They need no thread or network, so nearly everything is a table of input and expected output.
 * The parts build on each other: parsing turns bad input into an empty reply, and the notice logic
 * takes an empty reply as no news.
 */
#include "ui/editor/UpdateReply.h"

#include <gtest/gtest.h>

namespace
{
// Brings a comparison down to -1, 0 or 1, so that the tables rely on the sign of compareVersions
// and not on its size.
int signOf (int value)
{
    return (value > 0) - (value < 0);
}

struct VersionOrderCase
{
    const char* a;
    const char* b;
    int expected; // sign of compareVersions (a, b)
};

// Parts are compared as numbers from the left, so 1.10 is above 1.9, and missing or empty parts
// count as 0, so 1.0 equals 1.0.0. A part is read up to its first non-digit: 2beta counts as 2,
// while v2 and garbage have no leading digits and count as 0. A leading space or sign is accepted.
// Numbers too long for an integer type still compare exactly, down to their last digit.
const VersionOrderCase versionOrderCases[] = {
    { "1.0.0", "1.0.0", 0 },
    { "1.0", "1.0.0", 0 },
    { "1.0.0.0", "1.0.0", 0 },
    { "1.0.1", "1.0.0", 1 },
    { "2", "1.0.0", 1 },
    { "0.9.9", "1.0.0", -1 },
    { "1.10", "1.9", 1 },
    { "0001.0", "1", 0 },
    { "1..1", "1.0.1", 0 },
    { " 1.0.1", "1.0.0", 1 },
    { "+1.0.1", "1.0.0", 1 },
    { "1.2beta", "1.2", 0 },
    { "-1", "0", -1 },
    { "-0", "0", 0 },
    { "-2", "-1", -1 },
    { "1.-1", "1.0", -1 },
    { "", "1.0.0", -1 },
    { "", "", 0 },
    { "v2", "1.0.0", -1 },
    { "garbage", "0", 0 },
    { "2147483648", "-2147483648", 1 },
    { "99999999999999999999999", "1.0.0", 1 },
    { "99999999999999999999999", "99999999999999999999998", 1 },
    { "1.99999999999999999999999", "1.99999999999999999999999.1", -1 },
};

TEST (UpdateVersionOrder, TableBothWaysRound)
{
    for (const auto& c : versionOrderCases)
    {
        EXPECT_EQ (signOf (compareVersions (c.a, c.b)), c.expected) << c.a << " vs " << c.b;
        // Swapping the two sides must turn the sign round; a rule applied to one side only would
        // show here.
        EXPECT_EQ (signOf (compareVersions (c.b, c.a)), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST (UpdateVersionOrder, ManyPartsAndLongTextsStayCheap)
{
    // 5002 parts that differ from 1.0.0 in nothing but the last, so the comparison has to walk
    // through all of them to find the 1.
    const auto manyParts = juce::String ("1") + juce::String::repeatedString (".0", 5000) + ".1";
    EXPECT_GT (compareVersions (manyParts, "1.0.0"), 0);
    EXPECT_EQ (compareVersions (juce::String::repeatedString ("9", 100000), juce::String::repeatedString ("9", 100000)), 0);
}

struct ReplyParseCase
{
    juce::String body;
    const char* version;
    const char* url;
};

TEST (UpdateReplyParse, Table)
{
    // Well-formed JSON with a usable version, but nested 20000 deep. It has to be refused as a
    // whole, since a parser that recurses without a limit could run out of stack.
    const auto deeplyNested = "{\"version\":\"9\",\"x\":" + juce::String::repeatedString ("[", 20000)
                              + juce::String::repeatedString ("]", 20000) + "}";
    // The version decides: it may be a text or a number, and without a usable one the url is
    // dropped too. A url that is no text costs only the url. A version with a line break or with
    // 81 characters is refused, as is a body that is cut short or whose root is not an object.
    const ReplyParseCase cases[] = {
        { R"({"version":"1.0.1","url":"https://sorbridge.example/get"})", "1.0.1", "https://sorbridge.example/get" },
        { R"({"version":"1.0.0"})", "1.0.0", "" },
        { R"(  {"url":"x", "version":"2.1", "other":[1,{"a":2}]}  )", "2.1", "x" },
        { R"({"version":2})", "2", "" },
        { R"({"version":1.5})", "1.5", "" },
        { R"({"version":"1.0.1","url":5})", "1.0.1", "" },
        { R"({"version":true})", "", "" },
        { R"({"version":null,"url":"x"})", "", "" },
        { R"({"version":["1.0.1"]})", "", "" },
        { R"({"version":{"major":2}})", "", "" },
        { R"({"url":"https://sorbridge.example/get"})", "", "" },
        { R"({"version":"1.0\n1"})", "", "" },
        { "{\"version\":\"" + juce::String::repeatedString ("1.", 40) + "1\"}", "", "" },
        { R"(["1.0.1"])", "", "" },
        { R"("1.0.1")", "", "" },
        { "1.0.1", "", "" },
        { "<html><body>502 Bad Gateway</body></html>", "", "" },
        { R"({"version":"1.0.1")", "", "" },
        { "", "", "" },
        { deeplyNested, "", "" },
    };
    for (const auto& c : cases)
    {
        const auto reply = parseUpdateReply (c.body);
        // Cut to 80 characters, so that a failure on the nested body does not print all 40000
        // brackets.
        EXPECT_EQ (reply.version, juce::String (c.version)) << c.body.substring (0, 80);
        EXPECT_EQ (reply.url, juce::String (c.url)) << c.body.substring (0, 80);
    }
}

TEST (UpdateReplyNotice, NewerVersionsOnlyAndEmptyRepliesChangeNothing)
{
    // The cases below are newer or older in relation to this version, so they have to be revised
    // when it changes.
    EXPECT_EQ (pluginVersionText(), "1.0.0");

    const struct
    {
        const char* version;
        bool available;
    } cases[] = { { "1.0.0", false }, { "1.0", false }, { "0.9.9", false }, { "v2", false }, { "1.0.1", true }, { "2", true } };
    for (const auto& c : cases)
    {
        // The version and address are taken over even when no notice is due; only the available
        // flag depends on the comparison.
        const auto notice = applyUpdateReply ({}, { c.version, "https://sorbridge.example/get" });
        EXPECT_EQ (notice.available, c.available) << c.version;
        EXPECT_EQ (notice.latestVersion, juce::String (c.version));
        EXPECT_EQ (notice.downloadUrl, "https://sorbridge.example/get");
    }

    // An empty reply, as a failed request gives, must not take away a notice that is already
    // showing.
    const auto shown = applyUpdateReply ({}, { "1.0.1", {} });
    const auto afterEmpty = applyUpdateReply (shown, {});
    EXPECT_TRUE (afterEmpty.available);
    EXPECT_EQ (afterEmpty.latestVersion, "1.0.1");
    EXPECT_EQ (updateNoticeText (afterEmpty.latestVersion), "UPDATE AVAILABLE  v1.0.1");

    // A later reply that is not newer takes the notice away again.
    EXPECT_FALSE (applyUpdateReply (shown, { "1.0.0", {} }).available);
}

TEST (UpdateReplyNotice, VersionLineNamesThePluginAndTheMaker)
{
    // The bytes c2 b7 are a middle dot in UTF-8. CharPointer_UTF8 is needed because a juce::String
    // made from a plain char pointer expects ASCII.
    EXPECT_EQ (settingsVersionLineText(), juce::String (juce::CharPointer_UTF8 ("QUARNELLE  v1.0.0   \xc2\xb7   SORBRIDGE.EXAMPLE")));
}

TEST (UpdateReplyNotice, OnlyWebAddressesAreOpened)
{
    const auto page = makerDownloadPage();
    EXPECT_TRUE (page.startsWith ("https://sorbridge.example"));

    // To be kept, an address needs http or https in either case, a host, and no space, control
    // character or non-ASCII letter. The last literal is split in two because the d after it would
    // otherwise be read as part of the hex escape.
    const struct
    {
        const char* url;
        bool kept;
    } cases[] = {
        { "https://sorbridge.example/get/1.0.1", true },
        { "HTTP://sorbridge.example", true },
        { "", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "ftp://sorbridge.example/q.zip", false },
        { "/downloads", false },
        { "http://", false },
        { "https:///path", false },
        { "https://sorbridge.example/a b", false },
        { "https://sorbridge.example/\n", false },
        { "https://sorbr\xc3\xaf" "dge.example", false },
    };
    for (const auto& c : cases)
    {
        const juce::String url (juce::CharPointer_UTF8 (c.url));
        // A kept address comes back exactly as given; a refused one is replaced by the maker's
        // page, so there is something to open in both cases.
        EXPECT_EQ (updateDownloadAddress (url), c.kept ? url : page) << c.url;
    }
}
} // namespace
