/*
 * Runs HttpUpdateFetcher against a small server on this machine whose whole reply, or silence, is
 * set by the test. A fetch goes out through get() with its limits, and comes back as a result
 * holding ok and body. The server's own record of requests then tells whether the fetch reached it
 * at all. The tests cover replies taken and refused, connections held open, servers out of reach,
 * time-outs, and a cancel given from another thread.
 */
#include "ui/editor/UpdateFetcher.h"

#include "helpers/TinyHttpServer.h"

#include <gtest/gtest.h>

#include <future>

namespace
{
using testing_http::TinyHttpServer;

// Sets the time-out alone and leaves the other limits at their defaults, so the oversized replies
// below are judged by the default size limit.
UpdateFetchLimits shortUpdateLimits()
{
    UpdateFetchLimits limits;
    limits.timeoutMs = 2000;
    return limits;
}

// The maker's server speaks https only: the client must too, which on Linux takes libcurl.
TEST (HttpUpdateFetcher, BuiltWithAClientThatSpeaksHttps)
{
#if JUCE_LINUX
    EXPECT_EQ (JUCE_USE_CURL, 1);
#endif
}

TEST (HttpUpdateFetcher, RepliesFromALocalServer)
{
    const std::string reply = R"({"version":"1.0.1","url":"https://sorbridge.example/get"})";
    // Placed ahead of valid JSON, so it is the length that must fail the fetch, both with a
    // declared length and with a body ended by closing.
    const std::string oversized (5000, ' ');
    const struct
    {
        std::string response;
        bool ok;
        const char* body;
    } cases[] = {
        { TinyHttpServer::okResponse (reply), true, R"({"version":"1.0.1","url":"https://sorbridge.example/get"})" },
        { TinyHttpServer::okResponse ("not json"), true, "not json" },
        // No length given: the body ends when the server closes.
        { "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + reply, true, R"({"version":"1.0.1","url":"https://sorbridge.example/get"})" },
        { TinyHttpServer::okResponse (reply, "404 Not Found"), false, "" },
        { "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + reply, false, "" },
        { TinyHttpServer::okResponse (reply, "500 Internal Server Error"), false, "" },
        { TinyHttpServer::okResponse (oversized + reply), false, "" },
        { "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + oversized + reply, false, "" },
        { TinyHttpServer::okResponse ("{\"version\":\"1.0.1\xff\"}"), false, "" },
        { "this is not HTTP\r\n\r\n", false, "" },
        { "", false, "" },
    };
    for (const auto& c : cases)
    {
        // A new server and fetcher for each case keep firstRequestLine() about this case's
        // request.
        TinyHttpServer server (c.response);
        HttpUpdateFetcher fetcher;
        const auto result = fetcher.get (server.address() + "/version", shortUpdateLimits());
        EXPECT_EQ (result.ok, c.ok) << c.response.substr (0, 60);
        // A refused reply must hand over no text either: the failing cases expect an empty body,
        // not the part that had arrived.
        EXPECT_EQ (result.body, juce::String (c.body)) << c.response.substr (0, 60);
        EXPECT_EQ (server.firstRequestLine(), "GET /version HTTP/1.1");
    }
}

TEST (HttpUpdateFetcher, ServerHoldingTheConnectionOpenIsReadToItsLength)
{
    TinyHttpServer server (TinyHttpServer::okResponse (R"({"version":"1.0.1"})"), TinyHttpServer::Behaviour::answerAndKeepOpen);
    HttpUpdateFetcher fetcher;
    UpdateFetchLimits limits;
    // Two minutes, so a fetch that waited for the server to close could not pass quickly by timing
    // out.
    limits.timeoutMs = 120000;
    const auto result = fetcher.get (server.address() + "/version", limits);
    EXPECT_TRUE (result.ok);
    EXPECT_EQ (result.body, R"({"version":"1.0.1"})");
}

TEST (HttpUpdateFetcher, UnreachableServersAndPlainRepliesToHttpsFail)
{
    // A port that a server has just held and given up at the end of the scope, so a connection to
    // it is refused.
    int closedPort = 0;
    {
        TinyHttpServer gone ("");
        closedPort = gone.port();
    }
    HttpUpdateFetcher refused;
    EXPECT_FALSE (refused.get ("http://127.0.0.1:" + juce::String (closedPort) + "/version", shortUpdateLimits()).ok);

    // Asked for https, a server that answers in plain http is no server: the reply is never taken.
    TinyHttpServer server (TinyHttpServer::okResponse (R"({"version":"1.0.1"})"));
    HttpUpdateFetcher secure;
    EXPECT_FALSE (secure.get ("https://127.0.0.1:" + juce::String (server.port()) + "/version", shortUpdateLimits()).ok);

    HttpUpdateFetcher malformed;
    EXPECT_FALSE (malformed.get ("not an address", shortUpdateLimits()).ok);
}

TEST (HttpUpdateFetcher, SilentServerTimesOut)
{
    TinyHttpServer server ("", TinyHttpServer::Behaviour::stall);
    HttpUpdateFetcher fetcher;
    UpdateFetchLimits limits;
    limits.timeoutMs = 200;
    EXPECT_FALSE (fetcher.get (server.address() + "/version", limits).ok);
    // One counted request shows that the fetch connected and then failed on the silence.
    EXPECT_EQ (server.requestCount(), 1);
}

TEST (HttpUpdateFetcher, CancelEndsAWaitingRequest)
{
    TinyHttpServer server ("", TinyHttpServer::Behaviour::stall);
    HttpUpdateFetcher fetcher;
    UpdateFetchLimits limits;
    limits.timeoutMs = 120000;

    auto request = std::async (std::launch::async, [&] { return fetcher.get (server.address() + "/version", limits); });
    // The cancel has to meet a request that is already waiting, so it is held back until the
    // server has counted one.
    while (server.requestCount() == 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    fetcher.cancel();

    // Far inside the time-out: the request ended because of the cancel.
    ASSERT_EQ (request.wait_for (std::chrono::seconds (30)), std::future_status::ready);
    EXPECT_FALSE (request.get().ok);

    // Once cancelled, a fetcher starts nothing.
    EXPECT_FALSE (fetcher.get (server.address() + "/version", shortUpdateLimits()).ok);
    // Still one: the get() after the cancel did not reach the server.
    EXPECT_EQ (server.requestCount(), 1);
}
} // namespace
