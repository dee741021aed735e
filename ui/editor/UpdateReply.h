#pragma once

#include <juce_core/juce_core.h>

// What the update server's reply means to the settings panel. Everything here is pure and runs on
// any thread; the reply text is untrusted and may be anything.

// The plug-in's own version, the one a reply is compared with.
juce::String pluginVersionText();

// Positive when a is newer than b, 0 when equal, negative when older. Both are split at "." (empty
// parts kept, missing parts count 0); a part's value is its leading decimal integer (leading blanks
// and a sign allowed, no digits is 0), of any length: "1.0" equals "1.0.0", "v2" counts as 0.
int compareVersions (const juce::String& a, const juce::String& b);

// The server's answer as read from the JSON body: both texts empty when the body is no JSON object,
// is nested implausibly deep, or its "version" is missing, of the wrong type or not a short
// printable text.
struct UpdateReply
{
    juce::String version, url;
};

UpdateReply parseUpdateReply (const juce::String& body);

// What the panel shows from the last reply that held a version.
struct UpdateNotice
{
    bool available = false;
    juce::String latestVersion, downloadUrl;
};

// A reply without a version changes nothing; any other replaces the notice, which is available when
// the reply's version is newer than the plug-in's.
UpdateNotice applyUpdateReply (const UpdateNotice&, const UpdateReply&);

// "UPDATE AVAILABLE  v" and the version.
juce::String updateNoticeText (const juce::String& latestVersion);

// "QUARNELLE  v1.0.0", a spaced middle dot and the maker's web address in capitals.
juce::String settingsVersionLineText();

// Where the notice button leads: the reply's address when it is a plain http or https web address,
// else the maker's download page. A hostile reply must not open files, scripts or other schemes.
juce::String updateDownloadAddress (const juce::String& replyUrl);

// The maker's addresses (the plug-in's build settings hold them).
juce::String makerDownloadPage();
juce::String makerSupportAddress();

// The update server's base address: the QUARNELLE_UPDATE_URL environment variable when it holds an
// http(s) address, else the build's QUARNELLE_UPDATE_URL when set, else the maker's site.
// "/version" is added to it.
juce::String updateServerBaseAddress();
