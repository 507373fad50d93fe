/*
 * Carries frames over a socket, each as a four-byte length, lowest byte first, and then that many
 * bytes of body. queue() only adds to an outgoing buffer, which flush() drains as far as the
 * socket allows, so a caller goes on flushing while sending() is true. receive() keeps its place
 * in the header or body between calls, and a finished frame must be collected with takeFrame()
 * before another is read.
 */
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptFrameChannel.h"

#include "OrvaneAppKitWidgets/ScriptingJS/ScriptWire.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/socket.h>

namespace OrvaneAppKitWidgets {

namespace {

bool scriptFrameChannelWouldBlock()
{
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

} // namespace

ScriptFrameChannel::ScriptFrameChannel(int descriptor)
    : m_descriptor(descriptor)
{
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0)
        ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK);
}

void ScriptFrameChannel::queue(const QByteArray& body)
{
    // Cleared only once every queued byte has gone; until then m_sent still counts into this
    // buffer.
    if (m_sent == m_outgoing.size()) {
        m_outgoing.clear();
        m_sent = 0;
    }
    const auto length = static_cast<std::uint32_t>(body.size());
    // A body of 300 bytes, 0x12c, is announced as 2c 01 00 00.
    const char header[4] = {static_cast<char>(length & 0xff), static_cast<char>((length >> 8) & 0xff),
        static_cast<char>((length >> 16) & 0xff), static_cast<char>((length >> 24) & 0xff)};
    m_outgoing.append(header, sizeof header);
    m_outgoing.append(body);
}

// True also covers a full socket with bytes left over; sending() tells the two apart.
bool ScriptFrameChannel::flush()
{
    while (sending()) {
        // No SIGPIPE when the worker has gone: the caller hears of it from the result.
        const ssize_t written = ::send(m_descriptor, m_outgoing.constData() + m_sent,
            static_cast<std::size_t>(m_outgoing.size() - m_sent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && scriptFrameChannelWouldBlock())
            return true;
        if (written <= 0)
            return false;
        m_sent += written;
    }
    m_outgoing.clear();
    m_sent = 0;
    return true;
}

ScriptFrameChannel::Received ScriptFrameChannel::receive()
{
    if (m_complete)
        return Received::frame;
    for (;;) {
        char* into;
        std::size_t wanted;
        if (m_headerRead < sizeof m_header) {
            into = reinterpret_cast<char*>(m_header) + m_headerRead;
            wanted = sizeof m_header - m_headerRead;
        } else {
            into = m_body.data() + m_bodyRead;
            wanted = static_cast<std::size_t>(m_body.size()) - m_bodyRead;
        }
        // After an oversized header nothing is wanted, and a recv() of zero bytes would look like
        // a closed socket; skipping it lets the length check report oversized again.
        if (wanted > 0) {
            const ssize_t got = ::recv(m_descriptor, into, wanted, MSG_DONTWAIT);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && scriptFrameChannelWouldBlock())
                return Received::nothing;
            if (got <= 0)
                return Received::closed;
            if (m_headerRead < sizeof m_header)
                m_headerRead += static_cast<std::size_t>(got);
            else
                m_bodyRead += static_cast<std::size_t>(got);
        }
        // m_sized keeps a body that arrives in pieces from being allocated afresh for each piece.
        if (m_headerRead == sizeof m_header && !m_sized) {
            const std::uint32_t length = static_cast<std::uint32_t>(m_header[0])
                | (static_cast<std::uint32_t>(m_header[1]) << 8)
                | (static_cast<std::uint32_t>(m_header[2]) << 16)
                | (static_cast<std::uint32_t>(m_header[3]) << 24);
            if (length > ScriptWire::maximumFrameBytes)
                return Received::oversized;
            // Pages the bytes have not reached are never touched: what a frame merely claims
            // costs no memory.
            m_body = QByteArray(static_cast<qsizetype>(length), Qt::Uninitialized);
            m_sized = true;
        }
        // An empty body is complete as soon as its header is.
        if (m_headerRead == sizeof m_header && m_bodyRead == static_cast<std::size_t>(m_body.size())) {
            m_complete = true;
            return Received::frame;
        }
    }
}

// Only for a completed frame: taken midway, the rest of the body would be read as the next header.
QByteArray ScriptFrameChannel::takeFrame()
{
    QByteArray frame = std::move(m_body);
    m_body = QByteArray();
    m_headerRead = 0;
    m_bodyRead = 0;
    m_sized = false;
    m_complete = false;
    return frame;
}

} // namespace OrvaneAppKitWidgets
