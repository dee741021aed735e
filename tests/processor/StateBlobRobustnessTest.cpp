/*
 * Loads damaged saved states into a processor and checks that it keeps valid values and finite
 * audio. The first test mutates a good state, either as XML or as raw bytes, and after each load
 * runs a block of noise and then inspects the processor. One processor takes all those loads, so
 * harm left by an earlier blob can show up later. The second test sends handwritten texts both to
 * the XML parser directly and through a state load, using the load counter to tell refusal from
 * acceptance. Random choices come from one generator passed by reference through the helpers.
 */
#include "helpers/StateBlobs.h"
#include "processor/ParameterIds.h"
#include "processor/StateAttributes.h"
#include "processor/UntrustedXml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
// Texts that have broken parsers before: non-finite and overflowing numbers, huge integers and
// strings, separators only, path tricks, markup-looking text.
juce::String nastyValue (std::mt19937& rng)
{
    // Some entries are only just wrong: 1e39 fits a double but overflows a float, and 2147483648
    // is one more than a 32-bit int holds. Others are well formed but break a rule, such as
    // 0,0,0,0,0, which has the length of an engine order but repeats an index.
    static const juce::StringArray values {
        "nan", "-nan", "NaN", "inf", "-inf", "infinity", "1e39", "-1e39", "1e308", "1e99999999999", "-1e-99999999",
        "99999999999999999999", "-2147483648", "2147483648", "-1", "0", "", " ", "abc", "0x7fffffff", "1.5e",
        ",", ",,,,,", ":", ";;;", "::::::::", "-1:-1:-1", "1:2", "4,3,2,1,0", "0,0,0,0,0", "9,9,9,9,9,9",
        "../../../../tmp/x", "..\\..\\x", "/etc", "C:\\", "CON", "<PARAM/>", "&amp;&lt;", "\xc3\xa9\xe2\x82\xac",
        "base64:AAAA", "1;2;3;4;5;6;7;8", "20000:18:12:5:0:1:1;1e39:nan:inf:-5:1e20:2:3",
    };
    // The three picks past the end of the list stand for long generated strings. With 42 texts,
    // pick runs from 0 to 44, and 42, 43 and 44 choose those.
    const auto pick = (int) (rng() % (unsigned) (values.size() + 3));
    if (pick == values.size())
        return juce::String::repeatedString ("9", 1 + (int) (rng() % 5000));
    if (pick == values.size() + 1)
        return juce::String::repeatedString ("1:2:3:4,", 1 + (int) (rng() % 3000));
    if (pick == values.size() + 2)
        return juce::String::repeatedString ("x", 100000);
    return values[pick];
}

// Returns null when root has no children, which also avoids a modulo by zero, so callers must test
// the result. The child still belongs to root.
juce::XmlElement* randomChild (juce::XmlElement& root, std::mt19937& rng)
{
    const int count = root.getNumChildElements();
    return count > 0 ? root.getChildElement ((int) (rng() % (unsigned) count)) : nullptr;
}

// Makes one to six edits in place. Each works on what the previous one left, so a child can be
// damaged, then copied, then removed.
void mutateXml (juce::XmlElement& root, std::mt19937& rng)
{
    const int edits = 1 + (int) (rng() % 6);
    for (int e = 0; e < edits; ++e)
    {
        switch (rng() % 10)
        {
            case 0:
            case 1:
            {
                // One name in four is unknown to the loader; the rest are real attributes, so the
                // bad value reaches the code that reads them.
                const juce::String name = (rng() % 4 == 0) ? juce::String ("unknownAttribute")
                                                           : StateAttr::all[rng() % std::size (StateAttr::all)];
                root.setAttribute (name, nastyValue (rng));
                break;
            }
            case 2:
                if (auto* child = randomChild (root, rng))
                    child->setAttribute ("value", nastyValue (rng));
                break;
            case 3:
                // Half the time the child takes the id of feedback, so two children can claim the
                // same parameter with different values.
                if (auto* child = randomChild (root, rng))
                    child->setAttribute ("id", rng() % 2 == 0 ? nastyValue (rng) : juce::String (ParamID::feedback));
                break;
            case 4:
                if (auto* child = randomChild (root, rng))
                    root.removeChildElement (child, true);
                break;
            case 5:
                // An element can have only one parent, so root is given a new copy, which it then
                // owns.
                if (auto* child = randomChild (root, rng))
                    root.addChildElement (new juce::XmlElement (*child));
                break;
            case 6:
                // The first name is the root's own tag used one level down; the second differs
                // from PARAM only in case.
                if (auto* child = randomChild (root, rng))
                    child->setTagName (rng() % 2 == 0 ? "PARAMETERS" : "param");
                break;
            case 7:
                if (root.getNumAttributes() > 0)
                    root.removeAttribute (root.getAttributeName ((int) (rng() % (unsigned) root.getNumAttributes())));
                break;
            case 8:
                // The copy is finished before it is attached, so a first child nested into itself
                // makes a deeper tree and not a cycle.
                if (auto* child = randomChild (root, rng))
                    child->addChildElement (new juce::XmlElement (root.getChildElement (0) != nullptr ? *root.getChildElement (0) : juce::XmlElement ("PARAM")));
                break;
            default:
                if (auto* child = randomChild (root, rng))
                    child->removeAttribute (rng() % 2 == 0 ? "value" : "id");
                break;
        }
    }
}

// Damages a copy, so the source blob stays good for later iterations and for the final restore.
juce::MemoryBlock mutateBytes (const juce::MemoryBlock& source, std::mt19937& rng)
{
    juce::MemoryBlock blob (source);
    switch (rng() % 4)
    {
        case 0: // flipped bytes, anywhere including the header
        {
            const int flips = 1 + (int) (rng() % 8);
            for (int i = 0; i < flips && blob.getSize() > 0; ++i)
                blob[(size_t) rng() % blob.getSize()] = (char) (rng() & 0xff);
            break;
        }
        case 1: // truncated
            // The + 1 lets the new size be anything from 0 to the full length, and keeps the
            // modulo valid for an empty blob.
            blob.setSize ((size_t) rng() % (blob.getSize() + 1));
            break;
        case 2: // a lying length field
            if (blob.getSize() >= 8)
            {
                // Read as a signed int, 0x80000000 and 0xffffffff turn negative, while 0x7fffffff
                // is the largest positive length.
                const juce::uint32 lengths[] { 0u, 1u, 0x7fffffffu, 0x80000000u, 0xffffffffu, (juce::uint32) rng() };
                const auto length = juce::ByteOrder::swapIfBigEndian (lengths[rng() % std::size (lengths)]);
                blob.copyFrom (&length, 4, 4);
            }
            break;
        default: // random bytes behind a valid header
        {
            blob.setSize (8 + (size_t) (rng() % 4096));
            for (size_t i = 8; i < blob.getSize(); ++i)
                blob[i] = (char) (rng() & 0xff);
            // The length is made to match the payload, so a 108-byte blob states 100. The header
            // then passes and the random bytes get as far as the text parser.
            const auto length = juce::ByteOrder::swapIfBigEndian ((juce::uint32) (blob.getSize() - 8));
            blob.copyFrom (&length, 4, 4);
            break;
        }
    }
    return blob;
}

// A failed ASSERT returns only from this function, so the caller has to ask HasFatalFailure()
// before going on.
void expectSaneProcessor (QuarnelleAudioProcessor& p, const juce::String& where)
{
    for (auto* parameter : p.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        const auto raw = p.apvts.getRawParameterValue (ranged->paramID)->load();
        const auto& range = ranged->getNormalisableRange();
        ASSERT_TRUE (std::isfinite (raw) && raw >= range.start && raw <= range.end)
            << where << ": " << ranged->paramID << " = " << raw;
        ASSERT_TRUE (std::isfinite (ranged->getValue())) << where << ": " << ranged->paramID;
    }

    ASSERT_TRUE (AtomicOrder<5>::isPermutation (p.engineOrder.load())) << where;
    ASSERT_TRUE (AtomicOrder<6>::isPermutation (p.delayChainOrder.load())) << where;
    ASSERT_TRUE (p.uiScale >= 0.5f && p.uiScale <= 2.0f) << where;
    ASSERT_TRUE (p.harmPatternNoteCount >= 0 && p.harmPatternNoteCount <= 128) << where;
    for (const auto& band : p.feedbackEq)
        for (float v : { band.frequency.load(), band.gainDb.load(), band.q.load(), band.type.load(), band.slope.load() })
            ASSERT_TRUE (std::isfinite (v) && std::abs (v) <= 20000.0f) << where;
    for (const auto& v : p.thermae.floats)
        ASSERT_TRUE (v >= 0.0f && v <= 1.0f) << where;
    // None of these names may be empty or hold a path separator or colon, so a value like
    // ../../../../tmp/x can't survive as it stands.
    for (const auto* name : { &p.harmPresetName, &p.texPresetName, &p.delayPresetName, &p.diffPresetName,
                              &p.moodPresetName, &p.chopPresetName, &p.presetManager.currentName })
    {
        const auto text = name->get();
        ASSERT_TRUE (text.isNotEmpty() && ! text.containsAnyOf ("/\\:") && text != "..") << where;
    }
    // Unlike a name, the folder may be empty or contain a forward slash, but it must not climb
    // with two dots.
    ASSERT_FALSE (p.presetManager.currentFolder.get().containsAnyOf ("\\:")) << where;
    ASSERT_FALSE (p.presetManager.currentFolder.get().contains ("..")) << where;
}

void processNoise (QuarnelleAudioProcessor& p, std::mt19937& rng, const juce::String& where)
{
    // The block length equals the 256 samples given to prepareToPlay; a longer block would break
    // what was promised there.
    juce::AudioBuffer<float> buffer (2, 256);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, noise (rng));
    juce::MidiBuffer midi;
    // Processing happens in place, so the loop below reads the output and not the noise.
    p.processBlock (buffer, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i))) << where;
}
} // namespace

TEST (StateBlobRobustness, MutatedTruncatedAndRandomBlobsNeverHurt)
{
    QuarnelleAudioProcessor source;
    // This count and the gesture property below mark the good state. The end of the test looks for
    // both to show that a restore is complete.
    source.harmPatternNoteCount = 3;
    source.apvts.state.setProperty ("gestureDelay", "0.1,0.5,0.9", nullptr);
    const auto baseXml = StateBlobs::saveXml (source);
    const auto baseBlob = StateBlobs::save (source);

    QuarnelleAudioProcessor p;
    p.setRateAndBufferSizeDetails (48000.0, 256);
    p.prepareToPlay (48000.0, 256);
    const float curve[] { 0.0f, 1.0f, 0.5f };
    for (int slot = 0; slot < 94; ++slot)
        p.setGestureCurve (slot, curve, 3);

    // The fixed seed makes a build repeat the same sequence, so the iteration number in a failure
    // message is enough to find the blob again.
    std::mt19937 rng (20261212u);
    for (int iteration = 0; iteration < 3000; ++iteration)
    {
        const juce::String where = "iteration " + juce::String (iteration);
        juce::MemoryBlock blob;
        // Two iterations in three damage the XML and so get past the header; the third damages the
        // bytes of the finished blob.
        switch (iteration % 3)
        {
            case 0:
            case 1:
            {
                auto xml = std::make_unique<juce::XmlElement> (*baseXml);
                mutateXml (*xml, rng);
                if (rng() % 20 == 0)
                    xml->setTagName ("parameters");
                juce::AudioProcessor::copyXmlToBinary (*xml, blob);
                if (rng() % 10 == 0)
                    blob = mutateBytes (blob, rng);
                break;
            }
            default:
                blob = mutateBytes (baseBlob, rng);
                break;
        }

        // Whether the blob is accepted or refused doesn't matter here. Audio runs before the state
        // is inspected, so values changed during processing are checked too.
        p.setStateInformation (blob.getData(), (int) blob.getSize());
        processNoise (p, rng, where);
        expectSaneProcessor (p, where);
        // Stops at the first bad blob, since the same processor would carry its damage into every
        // later iteration.
        if (HasFatalFailure())
            return;
    }

    // Whatever came before, a good state still restores completely.
    StateBlobs::restore (p, baseBlob);
    EXPECT_EQ (p.apvts.state.getProperty ("gestureDelay").toString(), "0.1,0.5,0.9");
    EXPECT_EQ (p.harmPatternNoteCount, 3);
}

TEST (StateBlobRobustness, HostileMarkupIsRefusedBeforeParsing)
{
    QuarnelleAudioProcessor p;
    // Loads are judged against this baseline: a refused one leaves the counter where it was, an
    // accepted one adds one.
    const auto count = p.stateLoadCount.load();

    // Deep nesting would recurse once per level inside the parser.
    const auto deep = "<PARAMETERS>" + juce::String::repeatedString ("<a>", 200000) + juce::String::repeatedString ("</a>", 200000)
                      + "</PARAMETERS>";
    // Entity expansion: exponential growth, self reference, and a file named by the DTD.
    const juce::String laughs = "<?xml version=\"1.0\"?><!DOCTYPE PARAMETERS [<!ENTITY a \"&b;&b;&b;&b;&b;&b;&b;&b;\">"
                                "<!ENTITY b \"&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY c \"xxxxxxxxxxxxxxxxxxxxxxxx\">]>"
                                "<PARAMETERS harmPresetName=\"&a;\"/>";
    const juce::String selfReference = "<!DOCTYPE PARAMETERS [<!ENTITY a \"&a;\">]><PARAMETERS harmPresetName=\"&a;\"/>";
    const juce::String external = "<!DOCTYPE PARAMETERS SYSTEM \"/etc/passwd\"><PARAMETERS harmPresetName=\"&x;\"/>";
    // A quoted "/>" must not hide a level from the depth check.
    const auto quoted = "<PARAMETERS>" + juce::String::repeatedString ("<a x=\"/>\">", 100) + "</PARAMETERS>";

    for (const auto& text : { deep, laughs, selfReference, external, quoted })
    {
        StateBlobs::restore (p, StateBlobs::wrapText (text));
        // Only the first 80 characters are printed, because the deeply nested text is about 1.4
        // million characters long.
        EXPECT_EQ (p.stateLoadCount.load(), count) << text.substring (0, 80);
        EXPECT_EQ (UntrustedXml::parse (text), nullptr);
    }

    // Malformed UTF-8 (a sequence cut short at the end) would be walked past its end.
    const char cutShort[] = "<PARAMETERS harmPresetName=\"\xf0";
    // The size leaves out the terminating zero, so the blob ends on 0xf0, which announces a
    // four-byte character with nothing after it.
    StateBlobs::restore (p, StateBlobs::wrapBytes (cutShort, sizeof (cutShort) - 1));
    EXPECT_EQ (p.stateLoadCount.load(), count);

    // Text cut short (a disk that filled, a copy that stopped) would parse as the part before the cut,
    // so every value after it would load as its default.
    const juce::String whole = "<PARAMETERS harmPresetName=\"cut\"><PARAM id=\"mix\" value=\"50\"/></PARAMETERS>";
    // Each length cuts at a different kind of place: 11 after the root's tag name, 31 before the
    // closing quote, 32 just after it, 50 inside the PARAM element, and 61 after that element,
    // where only the 13-character closing tag is missing.
    for (const int length : { 11, 12, 31, 32, 50, 61, whole.length() - 13 })
    {
        const auto truncated = whole.substring (0, length);
        EXPECT_EQ (UntrustedXml::parse (truncated), nullptr) << truncated;
        StateBlobs::restore (p, StateBlobs::wrapText (truncated));
        EXPECT_EQ (p.stateLoadCount.load(), count) << truncated;
    }
    // The uncut text parses, so the refusals above come from the cut and not from the content.
    EXPECT_NE (UntrustedXml::parse (whole), nullptr);

    // Our own documents, with comments, processing instructions and quoted markup, still parse.
    const juce::String ordinary = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- saved -->\n"
                                  "<PARAMETERS harmPresetName=\"a &lt;b/&gt; c\"><PARAM id=\"mix\" value=\"50\"/>"
                                  "<![CDATA[<<<]]></PARAMETERS>";
    EXPECT_NE (UntrustedXml::parse (ordinary), nullptr);
    StateBlobs::restore (p, StateBlobs::wrapText (ordinary));
    EXPECT_EQ (p.stateLoadCount.load(), count + 1);
    // The attribute decodes to a <b/> c, and the loaded name has lost the angle brackets and the
    // slash.
    EXPECT_EQ (p.harmPresetName, "a b c");
}
