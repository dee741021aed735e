/*
 * Base fixture for tests of one page type, calling the page's mouse handlers itself with points in
 * the page's own coordinates. A test opens an engine, paints, and then aims at the hit areas. Page
 * and processor both belong to the harness's editor, so what a gesture changes can be read back
 * from the parameters.
 */
#pragma once

#include "helpers/EditorHarness.h"
#include "helpers/SyntheticMouse.h"

#include <gtest/gtest.h>

// An engine page open in the real editor, its input sent to it directly. Painting it once fills the
// hit areas its painters write.
template <typename Page>
struct OpenEnginePage : ::testing::Test
{
    // Must stay the first member: page and processor are initialised from it, in declaration
    // order.
    editor_harness::EditorHarness h;
    Page& page;
    QuarnelleAudioProcessor& processor = h.processor();

    explicit OpenEnginePage (Page& (*pageOf) (QuarnelleAudioProcessorEditor&)) : page (pageOf (h.editor())) {}

    void open (int engine)
    {
        h.tick();
        h.editor().showEnginePageNow (engine);
        h.tick();
    }

    void paint()
    {
        // The picture is thrown away; only what painting leaves in the page counts.
        juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        juce::Graphics g (image);
        page.paint (g);
    }

    juce::RangedAudioParameter& param (const char* id) { return *processor.apvts.getParameter (id); }
    // Gives the plain value, in the units that set takes.
    float raw (const char* id) { return processor.apvts.getRawParameterValue (id)->load(); }
    void set (const char* id, float value) { param (id).setValueNotifyingHost (param (id).convertTo0to1 (value)); }

    void press (juce::Point<int> p, juce::ModifierKeys mods = testing_mouse::left)
    {
        page.mouseDown (testing_mouse::event (page, p.toFloat(), mods, 1, p.toFloat()));
    }
    void drag (juce::Point<int> p, juce::ModifierKeys mods = testing_mouse::left)
    {
        page.mouseDrag (testing_mouse::event (page, p.toFloat(), mods));
    }
    void release (juce::Point<int> p) { page.mouseUp (testing_mouse::event (page, p.toFloat())); }
    void click (juce::Point<int> p, juce::ModifierKeys mods = testing_mouse::left)
    {
        press (p, mods);
        release (p);
    }
    void doubleClick (juce::Point<int> p)
    {
        // One whole click, then the double-click call with a count of 2; no second press or
        // release is sent.
        click (p);
        page.mouseDoubleClick (testing_mouse::event (page, p.toFloat(), testing_mouse::left, 2, p.toFloat()));
    }
    void wheel (juce::Point<int> p, float dx, float dy, juce::ModifierKeys mods = {})
    {
        juce::MouseWheelDetails w {};
        w.deltaX = dx;
        w.deltaY = dy;
        page.mouseWheelMove (testing_mouse::event (page, p.toFloat(), mods), w);
    }
};
