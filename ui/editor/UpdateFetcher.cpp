#include "ui/editor/UpdateFetcher.h"

namespace
{
bool isSuccessStatus (int status)
{
    return status >= 200 && status <= 299;
}
} // namespace

UpdateFetchResult HttpUpdateFetcher::get (const juce::String& address, const UpdateFetchLimits& limits)
{
    const auto startMs = juce::Time::getMillisecondCounter();
    const auto timeoutMs = (juce::uint32) juce::jmax (1, limits.timeoutMs);

    juce::WebInputStream request (juce::URL (address), false);
    request.withConnectionTimeout ((int) timeoutMs).withNumRedirectsToFollow (limits.maxRedirects);

    {
        const std::lock_guard<std::mutex> hold (streamLock);
        if (cancelled)
            return {};
        stream = &request;
    }
    // cancel() must never reach the request once it is gone.
    const juce::ScopeGuard forget { [this] {
        const std::lock_guard<std::mutex> hold (streamLock);
        stream = nullptr;
    } };

    if (! request.connect (nullptr) || ! isSuccessStatus (request.getStatusCode())
        || request.getTotalLength() > limits.maxBodyBytes)
        return {};

    juce::MemoryOutputStream body;
    char buffer[1024];
    const auto length = request.getTotalLength();
    while (! request.isExhausted() && (length < 0 || (juce::int64) body.getDataSize() < length))
    {
        // Unsigned differences stay right when the counter wraps.
        if (cancelled || juce::Time::getMillisecondCounter() - startMs > timeoutMs)
            return {};

        // JUCE's client waits for a full buffer: asking for no more than the announced length keeps
        // a server that holds the connection open from stalling the read.
        const auto wanted = length < 0 ? (juce::int64) sizeof (buffer)
                                       : juce::jmin ((juce::int64) sizeof (buffer), length - (juce::int64) body.getDataSize());
        const auto numRead = request.read (buffer, (int) wanted);
        // A read that returns nothing before the end is the client's own time-out.
        if (numRead <= 0 && ! request.isExhausted())
            return {};

        body.write (buffer, (size_t) juce::jmax (0, numRead));
        if ((int) body.getDataSize() > limits.maxBodyBytes)
            return {};
    }

    // Hostile bytes are no reply; JUCE's text types expect valid UTF-8.
    const auto* data = static_cast<const char*> (body.getData());
    const auto size = (int) body.getDataSize();
    const bool cutShort = length >= 0 && size != length;
    if (cancelled || cutShort || request.isError() || ! juce::CharPointer_UTF8::isValidString (data, size))
        return {};
    return { true, juce::String::fromUTF8 (data, size) };
}

void HttpUpdateFetcher::cancel()
{
    const std::lock_guard<std::mutex> hold (streamLock);
    cancelled = true;
    if (stream != nullptr)
        stream->cancel();
}
