#include "helpers/DesktopWindows.h"
#include "ui/kit/ThemeFonts.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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

// Whether name matches one of a filter's patterns (separated by ':'), as gtest matches them: '*' any
// run of characters, '?' any one.
bool matchesPattern (const char* pattern, const char* name)
{
    if (*pattern == '\0' || *pattern == ':')
        return *name == '\0';
    if (*pattern == '*')
        return matchesPattern (pattern + 1, name) || (*name != '\0' && matchesPattern (pattern, name + 1));
    return *name != '\0' && (*pattern == '?' || *pattern == *name) && matchesPattern (pattern + 1, name + 1);
}

bool matchesAny (const std::string& patterns, const std::string& name)
{
    for (size_t start = 0; start <= patterns.size();)
    {
        const auto end = std::min (patterns.find (':', start), patterns.size());
        if (end > start && matchesPattern (patterns.c_str() + start, name.c_str()))
            return true;
        start = end + 1;
    }
    return false;
}

// Whether a gtest filter (positive patterns, then '-' and negative ones) lets the test named run.
bool passesFilter (const std::string& filter, const std::string& name)
{
    const auto dash = filter.find ('-');
    const auto positive = filter.substr (0, dash);
    const auto negative = dash == std::string::npos ? std::string() : filter.substr (dash + 1);
    return (positive.empty() || matchesAny (positive, name)) && ! matchesAny (negative, name);
}

// QUARNELLE_TEST_SHARD=K/N runs every N-th test from the K-th: under the sanitizers each process's
// start-up costs about a second, so that build runs its tests in a few processes rather than one each.
// A --gtest_filter given as well is kept: the shards share out what it lets run. The variable leaves
// the environment before any test runs, so that a child process a test starts runs what it is asked for.
void selectShard()
{
    const char* value = std::getenv ("QUARNELLE_TEST_SHARD");
    if (value == nullptr)
        return;

    int shard = 0, shards = 0;
    if (std::sscanf (value, "%d/%d", &shard, &shards) != 2 || shards < 1 || shard < 0 || shard >= shards)
    {
        std::fprintf (stderr, "bad QUARNELLE_TEST_SHARD %s\n", value);
        std::exit (2);
    }
    unsetenv ("QUARNELLE_TEST_SHARD");

    const std::string given = ::testing::GTEST_FLAG (filter);
    std::string filter;
    const auto& unit = *::testing::UnitTest::GetInstance();
    int index = 0;
    for (int i = 0; i < unit.total_test_suite_count(); ++i)
    {
        const auto& suite = *unit.GetTestSuite (i);
        for (int j = 0; j < suite.total_test_count(); ++j)
        {
            const auto name = std::string (suite.name()) + "." + suite.GetTestInfo (j)->name();
            if (passesFilter (given, name) && index++ % shards == shard)
                filter += name + ":";
        }
    }
    ::testing::GTEST_FLAG (filter) = filter.empty() ? "-*" : filter;
}

class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        testing_desktop::makeXErrorsNonFatal();
        juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        // The editor keeps the theme's typefaces for its life; a page tested without one would otherwise
        // read the stored fonts again for every text it draws.
        typefaces = std::make_unique<ThemeTypefaces::Holder>();
    }
    void TearDown() override
    {
        typefaces.reset();
        juce.reset();
    }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    std::unique_ptr<ThemeTypefaces::Holder> typefaces;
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
    unsetenv ("XDG_DATA_HOME"); // deletes would land in the real trash

    ::testing::InitGoogleTest (&argc, argv);
    selectShard();
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
    const int result = RUN_ALL_TESTS();

    std::error_code ignored;
    std::filesystem::remove_all (home, ignored);
    return result;
}
