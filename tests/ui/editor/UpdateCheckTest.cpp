/*
 * Checks the life of an update request that runs on its own thread and answers on the message
 * thread. A fake fetcher takes its orders from a script shared with the test, which can hold the
 * request, let it ignore a cancel, or see that it was asked. Replies arrive only while messages
 * are pumped, so the tests decide whether a check is destroyed before, during or after its
 * request. The last two tests leave out the fake and go over HTTP to a small local server.
 */
#include "ui/editor/UpdateCheck.h"

#include "helpers/MessagePump.h"
#include "helpers/TinyHttpServer.h"

#include <gtest/gtest.h>

#include <condition_variable>

namespace
{
using testing_messages::pumpMessagesUntil;

// What the fake request does; shared by the test and the fetcher the job owns.
struct FakeUpdateScript
{
    // Guards the flags and the address while a request runs, since get runs on the job's thread
    // and the test looks on from its own. The result and the two hold options are set before start
    // and not changed after it.
    std::mutex lock;
    std::condition_variable changed;
    UpdateFetchResult result;
    bool holdUntilReleased = false;
    bool ignoreCancel = false;
    bool released = false, cancelled = false, asked = false;
    juce::String address;

    void release()
    {
        const std::lock_guard<std::mutex> hold (lock);
        released = true;
        changed.notify_all();
    }

    bool wasCancelled()
    {
        const std::lock_guard<std::mutex> hold (lock);
        return cancelled;
    }

    // Blocks until get has been entered. Tests call it before destroying a check, so that the
    // cancel meets a request under way and not one still to begin.
    void waitUntilAsked()
    {
        std::unique_lock<std::mutex> hold (lock);
        changed.wait (hold, [this] { return asked; });
    }
};

// Holds nothing but its share of the script, so the test can still read the script after the job
// has dropped its fetcher.
class FakeUpdateFetcher final : public UpdateFetcher
{
public:
    explicit FakeUpdateFetcher (std::shared_ptr<FakeUpdateScript> s) : script (std::move (s)) {}

    // Notes the address, wakes waitUntilAsked, then blocks if the script says so. The wait gives
    // up the lock, which is what lets release and cancel get in from another thread.
    UpdateFetchResult get (const juce::String& address, const UpdateFetchLimits&) override
    {
        std::unique_lock<std::mutex> hold (script->lock);
        script->address = address;
        script->asked = true;
        script->changed.notify_all();
        if (script->holdUntilReleased)
            script->changed.wait (hold, [this] { return script->released || (script->cancelled && ! script->ignoreCancel); });
        // A cancel beats the scripted result even when the wait ended through release, as with
        // ignoreCancel: the request then ends late and still comes back empty.
        if (script->cancelled)
            return {};
        return script->result;
    }

    // Called while get may be waiting on another thread, so it has to wake that wait as well as
    // set the flag.
    void cancel() override
    {
        const std::lock_guard<std::mutex> hold (script->lock);
        script->cancelled = true;
        script->changed.notify_all();
    }

private:
    std::shared_ptr<FakeUpdateScript> script;
};

// Kept in a shared_ptr that the callback holds too. It outlives the check, so a reply delivered
// too late would show up in the list.
struct UpdateReceiver
{
    std::vector<UpdateReply> replies;
};

// Builds a check wired to the script and the receiver but does not start it. The time-out is long
// by default so that it stays out of the way of tests that are not about it.
std::unique_ptr<UpdateCheck> makeFakeUpdateCheck (std::shared_ptr<FakeUpdateScript> script,
                                                  std::shared_ptr<UpdateReceiver> receiver, int timeoutMs = 5000)
{
    UpdateCheck::Options options;
    options.baseAddress = "http://updates.test/";
    options.limits.timeoutMs = timeoutMs;
    // Captures the script by value: a fetcher made later, when the job needs one, still shares the
    // test's script.
    options.makeFetcher = [script] { return std::make_unique<FakeUpdateFetcher> (script); };
    return std::make_unique<UpdateCheck> ([receiver] (const UpdateReply& reply) { receiver->replies.push_back (reply); },
                                          std::move (options));
}

TEST (UpdateCheckJob, PostsOneReplyToALiveReceiver)
{
    // A reply is posted in all three cases. A page that is no JSON gives an empty one, and so does
    // a fetch marked as failed, even though its body would parse.
    const struct
    {
        UpdateFetchResult fetched;
        const char* version;
        const char* url;
    } cases[] = {
        { { true, R"({"version":"1.0.1","url":"https://sorbridge.example/get"})" }, "1.0.1", "https://sorbridge.example/get" },
        { { true, "<html>maintenance</html>" }, "", "" },
        { { false, R"({"version":"1.0.1"})" }, "", "" },
    };
    for (const auto& c : cases)
    {
        auto script = std::make_shared<FakeUpdateScript>();
        script->result = c.fetched;
        auto receiver = std::make_shared<UpdateReceiver>();
        auto check = makeFakeUpdateCheck (script, receiver);

        EXPECT_FALSE (check->hasStarted());
        EXPECT_TRUE (check->start());
        // A check can be started once; the second call is refused and must not lead to a second
        // reply.
        EXPECT_FALSE (check->start());
        ASSERT_TRUE (pumpMessagesUntil ([&] { return ! receiver->replies.empty(); }, 10000));
        // Pumps on for a while after the first reply, so that an unwanted second one would be
        // counted below.
        pumpMessagesUntil ({}, 30);

        ASSERT_EQ (receiver->replies.size(), 1u);
        EXPECT_EQ (receiver->replies[0].version, juce::String (c.version));
        EXPECT_EQ (receiver->replies[0].url, juce::String (c.url));
        EXPECT_TRUE (check->hasFinished());
        EXPECT_EQ (script->address, "http://updates.test/version");
        EXPECT_FALSE (script->wasCancelled());
    }
    EXPECT_EQ (UpdateCheck::runningJobCount(), 0);
}

TEST (UpdateCheckJob, ReceiverDestroyedWhileTheRequestRunsIsLeftAlone)
{
    // Another editor's check keeps the thread owner alive, so the job may outlive its own check.
    auto otherEditor = makeFakeUpdateCheck (std::make_shared<FakeUpdateScript>(), std::make_shared<UpdateReceiver>());

    auto script = std::make_shared<FakeUpdateScript>();
    // A good result, so that an empty receiver at the end cannot be put down to a failed fetch.
    script->result = { true, R"({"version":"1.0.1"})" };
    script->holdUntilReleased = true;
    script->ignoreCancel = true; // like a request stuck in a name look-up
    auto receiver = std::make_shared<UpdateReceiver>();
    auto check = makeFakeUpdateCheck (script, receiver);
    check->start();
    script->waitUntilAsked();

    // Returns although the request is still blocked: the check does not wait for its thread.
    check.reset();
    EXPECT_TRUE (script->wasCancelled());
    // The other check was never started, so the one job counted is the blocked request that has
    // lost its check.
    EXPECT_EQ (UpdateCheck::runningJobCount(), 1);

    script->release();
    // The job can end now that get returns. The further pumping gives a reply it may have posted
    // the time to be delivered, which must not happen.
    EXPECT_TRUE (pumpMessagesUntil ([] { return UpdateCheck::runningJobCount() == 0; }, 10000));
    pumpMessagesUntil ({}, 30);
    EXPECT_TRUE (receiver->replies.empty());
}

TEST (UpdateCheckJob, ReplyAlreadyPostedWhenTheReceiverGoesIsDropped)
{
    auto script = std::make_shared<FakeUpdateScript>();
    script->result = { true, R"({"version":"1.0.1"})" };
    auto receiver = std::make_shared<UpdateReceiver>();
    auto check = makeFakeUpdateCheck (script, receiver);
    check->start();

    // The message loop does not run meanwhile: the reply waits in the queue.
    while (UpdateCheck::runningJobCount() != 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    // Destroyed before the first pump. The receiver itself is still alive, so an empty list shows
    // that the callback was not called, not that its target was gone.
    check.reset();
    pumpMessagesUntil ({}, 50);
    EXPECT_TRUE (receiver->replies.empty());
}

// The counterpart of the test with another editor: here no other check exists, so destroying this
// one has to wait for its thread.
TEST (UpdateCheckJob, LastCheckToGoLeavesNoThreadRunning)
{
    auto script = std::make_shared<FakeUpdateScript>();
    script->holdUntilReleased = true;
    auto check = makeFakeUpdateCheck (script, std::make_shared<UpdateReceiver>());
    check->start();
    script->waitUntilAsked();
    EXPECT_EQ (UpdateCheck::runningJobCount(), 1);

    check.reset();
    EXPECT_TRUE (script->wasCancelled());
    // Looked at straight after the reset, without pumping: the job must have ended inside the
    // destructor. The cancel makes that possible by waking the held request.
    EXPECT_EQ (UpdateCheck::runningJobCount(), 0);
    pumpMessagesUntil ({}, 30); // the cancelled job's reply, addressed to nobody
}

TEST (UpdateCheckJob, StalledRequestIsCancelledAtTheTimeOut)
{
    auto script = std::make_shared<FakeUpdateScript>();
    script->result = { true, R"({"version":"1.0.1"})" };
    script->holdUntilReleased = true; // never released: only the time-out ends it
    auto receiver = std::make_shared<UpdateReceiver>();
    // With 50 ms allowed, the time-out cancels the request. Unlike a check that is destroyed, this
    // one is still there and gets its reply, with an empty version.
    auto check = makeFakeUpdateCheck (script, receiver, 50);
    check->start();

    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! receiver->replies.empty(); }, 10000));
    EXPECT_TRUE (script->wasCancelled());
    EXPECT_TRUE (receiver->replies[0].version.isEmpty());
    EXPECT_TRUE (check->hasFinished());
}

TEST (UpdateCheckJob, AsksTheServerOverHttp)
{
    testing_http::TinyHttpServer server (testing_http::TinyHttpServer::okResponse (R"({"version":"1.0.1"})"));
    auto receiver = std::make_shared<UpdateReceiver>();
    // No fetcher factory is set, so the check uses its default one and makes a real request.
    UpdateCheck::Options options;
    options.baseAddress = server.address();
    UpdateCheck check ([receiver] (const UpdateReply& reply) { receiver->replies.push_back (reply); }, options);
    check.start();

    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! receiver->replies.empty(); }, 10000));
    EXPECT_EQ (receiver->replies[0].version, "1.0.1");
    EXPECT_EQ (server.firstRequestLine(), "GET /version HTTP/1.1");
}

// QUARNELLE_UPDATE_URL moves the server at run time (a mirror, a local server); what is no web
// address leaves the built-in one.
TEST (UpdateCheckJob, TheEnvironmentMovesTheServer)
{
    // Read before the variable is changed, to have something to compare the refused values with.
    const auto builtIn = updateServerBaseAddress();
    testing_http::TinyHttpServer server (testing_http::TinyHttpServer::okResponse (R"({"version":"1.0.2"})"));
    for (const auto& value : { juce::String ("file:///etc"), juce::String ("  "), juce::String ("ftp://mirror.example") })
    {
        setenv ("QUARNELLE_UPDATE_URL", value.toRawUTF8(), 1);
        EXPECT_EQ (updateServerBaseAddress(), builtIn) << value;
    }
    setenv ("QUARNELLE_UPDATE_URL", server.address().toRawUTF8(), 1);
    // The address is taken from the environment when the options are constructed. The variable can
    // therefore be removed at once, before it reaches other tests, and the check started below
    // still asks the local server.
    const UpdateCheck::Options options;
    unsetenv ("QUARNELLE_UPDATE_URL");
    EXPECT_EQ (options.baseAddress, server.address());

    auto receiver = std::make_shared<UpdateReceiver>();
    UpdateCheck check ([receiver] (const UpdateReply& reply) { receiver->replies.push_back (reply); }, options);
    check.start();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! receiver->replies.empty(); }, 10000));
    EXPECT_EQ (receiver->replies[0].version, "1.0.2");
}
} // namespace
