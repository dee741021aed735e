/*
 * Builds states of the main page, of the flights between a card and its engine page, and of
 * switching between pages. runFocused carries nearly all of it: it advances the editor on focused
 * ticks and ends on an unfocused one. opening and closing settle the page first, then start a
 * transition and stop it after a given number of ticks, which picks the moment shown. Engines are
 * numbered 0 to 4 in the order of engineNames.
 */
#include "ScreenStates.h"

#include "processor/ParameterIds.h"

// The main page and the transitions into and out of the engine pages. Each state runs the editor on
// focused ticks (so the animations, stars and logo settle as a user would see them) and takes the
// picture on an unfocused tick, with the clock standing still.
namespace
{
using editor_harness::EditorHarness;

// 160 focused ticks: no card title is mid-shine and the stars have drifted.
constexpr int settleTicks = 160;

// Takes ticks + 1 editor ticks in all, since the closing unfocused one comes on top. Focus is off
// on return, so a pointer move after it needs moveFocused.
void runFocused (EditorHarness& h, int ticks)
{
    h.focused = true;
    h.tick (ticks);
    h.focused = false;
    h.tick();
}

// The editor ignores the pointer while its clock stands still, so the window takes focus first.
void moveFocused (EditorHarness& h, juce::Point<float> to)
{
    // Leaves focus on, so that presses and drags can follow; the next runFocused turns it off.
    h.focused = true;
    h.tick();
    h.mouseMove (to);
}

// Card bounds are read after a paint, so they belong to the current layout. The slot is a place in
// the grid.
juce::Point<float> cardCentre (EditorHarness& h, int slot)
{
    h.paint();
    return h.editor().cards.cardBounds[(size_t) slot].getCentre().toFloat();
}

void opening (EditorHarness& h, int engine, int ticks)
{
    runFocused (h, settleTicks);
    // One paint before the page opens, so the flight starts from a main page that has been drawn.
    h.paint();
    h.editor().openEnginePage (engine);
    runFocused (h, ticks);
}

void closing (EditorHarness& h, int engine, int ticks)
{
    runFocused (h, settleTicks);
    // The page is put up at once, without the opening flight, and given 40 ticks to settle; the
    // tick count then measures the closing alone.
    h.editor().showEnginePageNow (engine);
    runFocused (h, 40);
    h.editor().closeEnginePage();
    runFocused (h, ticks);
}

// The order is the engine numbering: the loop in addMainPageStates pairs each name with the opener
// and closer at the same index.
const char* const engineNames[] { "delay", "diffusion", "texture", "harmonic", "mood" };
} // namespace

void addMainPageStates (std::vector<ScreenState>& states)
{
    states.push_back ({ "main-rest", [] (EditorHarness& h) { runFocused (h, settleTicks); } });
    states.push_back ({ "main-hover", [] (EditorHarness& h)
                        {
                            runFocused (h, settleTicks);
                            // The centre is worked out, with its paint, before moveFocused takes
                            // focus and moves the pointer.
                            moveFocused (h, cardCentre (h, 2));
                            runFocused (h, 30);
                        } });
    states.push_back ({ "main-drag", [] (EditorHarness& h)
                        {
                            runFocused (h, settleTicks);
                            const auto from = cardCentre (h, 1);
                            moveFocused (h, from);
                            h.mouseDown (from);
                            // The pointer travels in two moves, 60 and then 250 pixels to the
                            // right of the press. The button is not released, so the card is still
                            // held in the picture.
                            h.mouseDrag (from + juce::Point<float> (60.0f, -10.0f));
                            h.mouseDrag (from + juce::Point<float> (250.0f, -20.0f));
                            runFocused (h, 12);
                        } });
    states.push_back ({ "main-bypassed", [] (EditorHarness& h)
                        {
                            setParameter (h, ParamID::bypassTexture, 1.0f);
                            runFocused (h, settleTicks);
                        } });
    states.push_back ({ "main-solo", [] (EditorHarness& h)
                        {
                            for (auto* id : { ParamID::bypassDiffusion, ParamID::bypassTexture, ParamID::bypassHarmonic, ParamID::bypassMood })
                                setParameter (h, id, 1.0f);
                            setParameter (h, ParamID::bypassDelay, 0.0f);
                            // Engine 0 is delay, the one engine left on by the parameters above;
                            // the cards are told of the solo separately.
                            h.editor().cards.soloEngine = 0;
                            runFocused (h, settleTicks);
                        } });
    states.push_back ({ "main-plugin-bypassed", [] (EditorHarness& h)
                        {
                            setParameter (h, ParamID::bypass, 1.0f);
                            // Set next to the bypass parameter, so the processor's own flag agrees
                            // with it from the first tick.
                            h.processor().globalBypassed = true;
                            runFocused (h, settleTicks);
                        } });

    // Static because toRawUTF8 hands out pointers into these strings; they live until the program
    // ends, so a pointer kept in a state stays valid. The vector is complete before the first
    // pointer is taken.
    static const std::vector<juce::String> names = []
    {
        std::vector<juce::String> n;
        for (auto* e : engineNames)
        {
            n.push_back (juce::String ("flight-open-") + e);
            n.push_back (juce::String ("flight-close-") + e);
        }
        return n;
    }();

    using Arrange = void (*) (EditorHarness&);
    // Lambdas without captures, so that they convert to plain function pointers. That is why each
    // engine number is written out and not taken from the loop. Mood is stopped at 18 ticks, the
    // others at 12.
    static const Arrange openers[] { [] (EditorHarness& h) { opening (h, 0, 12); }, [] (EditorHarness& h) { opening (h, 1, 12); },
                                     [] (EditorHarness& h) { opening (h, 2, 12); }, [] (EditorHarness& h) { opening (h, 3, 12); },
                                     [] (EditorHarness& h) { opening (h, 4, 18); } };
    static const Arrange closers[] { [] (EditorHarness& h) { closing (h, 0, 10); }, [] (EditorHarness& h) { closing (h, 1, 10); },
                                     [] (EditorHarness& h) { closing (h, 2, 10); }, [] (EditorHarness& h) { closing (h, 3, 10); },
                                     [] (EditorHarness& h) { closing (h, 4, 10); } };
    // Names come in pairs, open and then close: e = 2 uses names[4], "flight-open-texture", and
    // names[5], "flight-close-texture". The bound must match the length of all three arrays.
    for (size_t e = 0; e < 5; ++e)
    {
        states.push_back ({ names[2 * e].toRawUTF8(), openers[e] });
        states.push_back ({ names[2 * e + 1].toRawUTF8(), closers[e] });
    }

    // The card still lifted off the grid, painted as it tilts, on the last tick before it lies flat.
    states.push_back ({ "flight-lift-delay", [] (EditorHarness& h) { opening (h, 0, 4); } });
    states.push_back ({ "flight-lift-mood", [] (EditorHarness& h) { opening (h, 4, 4); } });
    // Landed, with what the flight made ahead for the page on its way.
    states.push_back ({ "flight-landed-delay", [] (EditorHarness& h) { opening (h, 0, 40); } });
    states.push_back ({ "flight-landed-diffusion", [] (EditorHarness& h) { opening (h, 1, 40); } });

    states.push_back ({ "page-mood-framed", [] (EditorHarness& h)
                        {
                            runFocused (h, settleTicks);
                            h.editor().showEnginePageNow (4);
                            // Hidden before the ticks and again after them, so the picture is
                            // without the visualizer even if a tick has shown it in between.
                            h.editor().moodXYVisualizer.setVisible (false);
                            runFocused (h, 30);
                            h.editor().moodXYVisualizer.setVisible (false);
                        } });
    states.push_back ({ "switch-to-bypassed", [] (EditorHarness& h)
                        {
                            // A fixed order, so the picture does not depend on how the engines
                            // were arranged before.
                            h.processor().engineOrder.store ({ 0, 1, 2, 3, 4 });
                            setParameter (h, ParamID::bypassDiffusion, 1.0f);
                            runFocused (h, settleTicks);
                            h.editor().showEnginePageNow (0);
                            runFocused (h, 40);
                            h.editor().switchEnginePage (1);
                            // Six ticks after the switch, against the 40 given to settle before
                            // it, catch the change to the bypassed page early on.
                            runFocused (h, 6);
                        } });
    states.push_back ({ "tabs-hovered", [] (EditorHarness& h)
                        {
                            h.processor().engineOrder.store ({ 0, 1, 2, 3, 4 });
                            setParameter (h, ParamID::bypassHarmonic, 1.0f);
                            runFocused (h, settleTicks);
                            h.editor().showEnginePageNow (1);
                            runFocused (h, 40);
                            // Works out to x = 34 + 46 = 80 at y = 34. The two ticks that follow
                            // show the hover shortly after it begins.
                            moveFocused (h, { 34.0f + 23.0f * 2.0f, 34.0f });
                            runFocused (h, 2);
                        } });
}
