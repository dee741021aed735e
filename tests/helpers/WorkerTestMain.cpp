#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The worker tests' program has no JUCE application around it: the message loop the update check posts
// its reply to starts here, and its singletons (the typeface cache, the image cache's thread) go here,
// as an application's shutdown would take them.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::MessageManager::getInstance();
    const auto result = RUN_ALL_TESTS();
    juce::DeletedAtShutdown::deleteAll();
    juce::MessageManager::deleteInstance();
    return result;
}
