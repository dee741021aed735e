/*
 * Serves canned HTTP answers from a background thread, one connection at a time. The constructor
 * binds the port and starts the thread, which polls for a client, reads its request, records it,
 * and then answers or stalls. The test's thread reads the results through a mutex and an atomic
 * counter. Destruction stops the loop and joins the thread.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace testing_http
{
// A one-thread HTTP server on 127.0.0.1 for tests of the plug-in's network requests: every
// connection gets the same canned bytes, or nothing until the client gives up.
class TinyHttpServer
{
public:
    enum class Behaviour
    {
        answerAndClose,
        answerAndKeepOpen, // ignores the client's "Connection: close"
        stall, // reads the request and answers nothing
    };

    static std::string okResponse (const std::string& body, const std::string& status = "200 OK")
    {
        // Content-Length counts bytes, so a body of {} gives 2.
        return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: "
               + std::to_string (body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    explicit TinyHttpServer (std::string cannedResponse, Behaviour how = Behaviour::answerAndClose)
        : response (std::move (cannedResponse)), behaviour (how)
    {
        // Port 0 lets the system pick a free one, so servers in parallel test processes don't
        // collide; port() tells which.
        if (listener.createListener (0, "127.0.0.1"))
            thread = std::thread ([this] { serve(); });
    }

    ~TinyHttpServer()
    {
        // The flag goes first so that the loops end, and the listener is closed only once the
        // thread has stopped using it.
        stopping = true;
        if (thread.joinable())
            thread.join();
        listener.close();
    }

    int port() const { return listener.getBoundPort(); }
    juce::String address() const { return "http://127.0.0.1:" + juce::String (port()); }

    std::string firstRequestLine() const
    {
        const std::lock_guard<std::mutex> hold (lock);
        return requestLine;
    }

    int requestCount() const { return requests; }

private:
    void serve()
    {
        while (! stopping)
        {
            // Polling the listener keeps accept() from blocking past the end of the test.
            if (listener.waitUntilReady (true, 20) != 1)
                continue;
            std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());
            if (client == nullptr)
                continue;

            const auto request = readRequest (*client);
            {
                const std::lock_guard<std::mutex> hold (lock);
                // Keeps the first request line that isn't empty; a connection that sent nothing
                // leaves room for the next.
                if (requestLine.empty())
                    requestLine = request.substr (0, request.find ("\r\n"));
            }
            // Counted before answering, so a client that has its response finds itself included.
            ++requests;

            if (behaviour != Behaviour::stall)
                client->write (response.data(), (int) response.size());
            if (behaviour != Behaviour::answerAndClose)
                waitForClientToLeave (*client);
            client->close();
        }
    }

    std::string readRequest (juce::StreamingSocket& client)
    {
        std::string request;
        char c = 0;
        // Reads up to the blank line that ends the headers, leaving a body unread. It gives up at
        // 8192 bytes, after 2 s without data, or when the client closes.
        while (request.size() < 8192 && request.find ("\r\n\r\n") == std::string::npos
               && client.waitUntilReady (true, 2000) == 1 && client.read (&c, 1, false) == 1)
            request += c;
        return request;
    }

    void waitForClientToLeave (juce::StreamingSocket& client)
    {
        char c = 0;
        while (! stopping)
        {
            const auto ready = client.waitUntilReady (true, 20);
            // Readable with nothing to read means the client has closed; bytes that do arrive are
            // discarded.
            if (ready < 0 || (ready == 1 && client.read (&c, 1, false) <= 0))
                return;
        }
    }

    const std::string response;
    const Behaviour behaviour;
    juce::StreamingSocket listener;
    // Started in the constructor's body, when the members declared below already exist for serve
    // to use.
    std::thread thread;
    std::atomic<bool> stopping { false };
    std::atomic<int> requests { 0 };
    mutable std::mutex lock;
    std::string requestLine;
};
} // namespace testing_http
