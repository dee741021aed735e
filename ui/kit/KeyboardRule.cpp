#include "ui/kit/KeyboardRule.h"

#include "ui/kit/VisibilityTimerHooks.h"

KeyboardRule::KeyboardRule (juce::Component& windowContent, Window owner) : content (windowContent), window (std::move (owner))
{
    auto& desktop = juce::Desktop::getInstance();
    desktop.addFocusChangeListener (this);
    desktop.addGlobalMouseListener (this);
}

KeyboardRule::~KeyboardRule()
{
    *alive = false;
    auto& desktop = juce::Desktop::getInstance();
    desktop.removeFocusChangeListener (this);
    desktop.removeGlobalMouseListener (this);
}

void KeyboardRule::tick()
{
    const bool shownNow = isPopupMenuShown();
    if (menuShown && ! shownNow)
        // A menu dismissed by a press in another window leaves the pointer there: that window keeps the focus.
        settleTicks = pointerOverWindow() ? settleTicksAfterMenu : 0;
    else if (settleTicks > 0)
        --settleTicks;
    menuShown = shownNow;
    // The menu reads the keys while it is up.
    if (menuShown)
        return;

    if (settleTicks > 0)
        if (auto* peer = content.getPeer(); peer != nullptr && content.isShowing() && ! peer->isFocused())
            peer->grabFocus();
    putBack();
}

void KeyboardRule::focusMoved (juce::Component::FocusChangeType cause)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    const auto now = juce::Time::getMillisecondCounter();
    if (focused == nullptr)
    {
        if (lastSeen != nullptr)
        {
            lostFrom = lastSeen.getComponent();
            lostAtMs = now;
        }
    }
    else if (cause == juce::Component::focusChangedDirectly && focused == lostFrom.getComponent() && now - lostAtMs < restoreWithinMs)
    {
        lostFrom = nullptr;
    }
    else if (auto* editor = dynamic_cast<juce::TextEditor*> (focused); editor != nullptr && content.isParentOf (editor) && field != editor)
    {
        keep (*editor);
    }
    lastSeen = focused;
    postCheck();
}

void KeyboardRule::fieldOpened (juce::TextEditor& opened)
{
    if (! content.isParentOf (&opened))
        return;
    keep (opened);
    postCheck();
}

void KeyboardRule::keep (juce::TextEditor& editor)
{
    // The press that focused or opened it (if one did) does not end its keeping.
    fieldPress = juce::Desktop::getInstance().getMainMouseSource().getLastMouseDownTime();
    field = &editor;
}

void KeyboardRule::globalFocusChanged (juce::Component*)
{
    postCheck();
}

// Heard after the pressed component: a press that opened a field has already named it.
void KeyboardRule::mouseDown (const juce::MouseEvent& e)
{
    if (! content.isParentOf (e.eventComponent))
        return;
    // A field pressed into keeps the keys, however JUCE's focus got there. In a host's window the window
    // manager takes the system's focus as the press starts; the host's window, brought to the front by
    // the press, gives JUCE's focus to the editor before the field takes it (a move within the window,
    // which the content is not told of), and JUCE's focus-in then hands it to what held it before.
    if (auto* pressed = typingFieldAt (e.eventComponent))
    {
        keep (*pressed);
        postCheck();
        return;
    }
    auto* kept = field.getComponent();
    if (kept == nullptr || e.mouseDownTime == fieldPress)
        return;
    if (e.eventComponent != kept && ! kept->isParentOf (e.eventComponent))
        field = nullptr;
}

juce::TextEditor* KeyboardRule::typingFieldAt (juce::Component* pressed) const
{
    for (auto* c = pressed; c != nullptr && c != &content; c = c->getParentComponent())
        if (auto* editor = dynamic_cast<juce::TextEditor*> (c))
            return ! editor->isReadOnly() && editor->isEnabled() && editor->getWantsKeyboardFocus() ? editor : nullptr;
    return nullptr;
}

void KeyboardRule::postCheck()
{
    if (checkPosted)
        return;
    checkPosted = true;
    // After JUCE's own handling of the move: a focus-in puts back what held the focus before it.
    juce::MessageManager::callAsync ([this, living = std::weak_ptr<bool> (alive)]
                                     {
                                         if (living.expired())
                                             return;
                                         checkPosted = false;
                                         if (! menuShown && ! isPopupMenuShown())
                                             putBack();
                                     });
}

void KeyboardRule::putBack()
{
    // A field that closed gives up the keys for good, even if it shows again later.
    if (auto* kept = field.getComponent(); kept != nullptr && ! shows (*kept))
        field = nullptr;
    if (! mayTakeKeys() || ! shows (content) || ! window.holder)
        return;
    if (auto* wanted = wantedFocus (window.holder()))
        wanted->grabKeyboardFocus();
}

juce::Component* KeyboardRule::wantedFocus (const KeyHolder& holder) const
{
    if (holder.take == nullptr || ! shows (*holder.take))
        return nullptr;
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (holder.region == nullptr)
        return focused == holder.take ? nullptr : holder.take;

    const auto inRegion = [&holder] (juce::Component* c)
    { return c != nullptr && (c == holder.region || holder.region->isParentOf (c)); };
    if (auto* kept = field.getComponent(); kept != nullptr && shows (*kept) && inRegion (kept))
        return focused == kept ? nullptr : kept;
    return inRegion (focused) ? nullptr : holder.take;
}

bool KeyboardRule::shows (const juce::Component& c) const
{
    // A window holding the system's focus is not minimised: asking the window system, as isShowing does,
    // is a round trip on every tick.
    if (window.focused() && (&c == &content || content.isParentOf (&c)))
        return VisibilityTimer::shownInWindow (c);
    return c.isShowing();
}

bool KeyboardRule::pointerOverWindow() const
{
    return content.isShowing() && content.getScreenBounds().contains (juce::Desktop::getMousePosition());
}

void tellFieldOpened (juce::TextEditor& field)
{
    if (auto* listener = field.findParentComponentOfClass<OpenedFieldListener>())
        listener->fieldOpened (field);
}

bool isPopupMenuShown()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != nullptr && c->isVisible())
            if (auto* peer = c->getPeer())
            {
                const auto flags = peer->getStyleFlags();
                if ((flags & juce::ComponentPeer::windowIsTemporary) != 0 && (flags & juce::ComponentPeer::windowIgnoresMouseClicks) == 0)
                    return true;
            }
    return false;
}
