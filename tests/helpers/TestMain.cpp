#include "helpers/DesktopWindows.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <filesystem>

namespace
{
// The processor writes into the user's Documents folder: every test run gets a fresh HOME so that no
// test can touch the real one. This must happen before any processor exists.
std::filesystem::path makeTemporaryHome()
{
    auto pattern = (std::filesystem::temp_directory_path() / "quarnelle-test-home-XXXXXX").string();
    if (mkdtemp (pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        testing_desktop::makeXErrorsNonFatal();
        juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }
    void TearDown() override { juce.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};
} // namespace

int main (int argc, char** argv)
{
    const auto home = makeTemporaryHome();
    setenv ("HOME", home.c_str(), 1);
    // CTest starts test processes side by side and JUCE's temporary names can collide between
    // processes seeded alike: each process gets a temporary folder of its own.
    const auto temp = home / "tmp";
    std::filesystem::create_directories (temp);
    setenv ("TMPDIR", temp.c_str(), 1);
    unsetenv ("XDG_CONFIG_HOME");
    unsetenv ("XDG_DOCUMENTS_DIR");

    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
    const int result = RUN_ALL_TESTS();

    std::error_code ignored;
    std::filesystem::remove_all (home, ignored);
    return result;
}
