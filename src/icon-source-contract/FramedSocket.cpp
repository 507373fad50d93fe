/*
 * Carries whole frames over a stream socket, which by itself keeps no message boundaries. Sending
 * encodes a frame and writes all its bytes under one lock; receiving feeds raw chunks to the frame
 * reader until it yields a frame. The reason for the end has its own mutex, so asking for it never
 * waits for a send in progress.
 */
#include "icon-source-contract/FramedSocket.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace KQIconSourceContract {

std::pair<int, int> makeSocketPair()
{
    int descriptors[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, descriptors) != 0)
        throw std::runtime_error(std::string("socketpair failed: ") + std::strerror(errno));
    return {descriptors[0], descriptors[1]};
}

FramedSocket::FramedSocket(int descriptor)
    : m_descriptor(descriptor)
{
}

FramedSocket::~FramedSocket()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool FramedSocket::send(const WireFrame& frame)
{
    platform::Data bytes;
    // Encoding comes before the lock and the first write, so a frame that can't be encoded returns
    // false with nothing put on the stream.
    try {
        bytes = encodeFrame(frame);
    } catch (const WireFrameError&) {
        return false;
    }
    std::lock_guard lock(m_sendMutex);
    std::size_t written = 0;
    // The socket may take only part of the bytes: if 10 of 25 go out, the next pass offers the 15
    // from offset 10. The lock is held across all passes, or another thread's frame could land in
    // the gap.
    while (written < bytes.size()) {
        ssize_t count = ::send(m_descriptor, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

std::optional<WireFrame> FramedSocket::receive()
{
    std::array<std::uint8_t, 64 * 1024> buffer;
    while (true) {
        // The reader is asked before the socket because one read can bring several frames; reading
        // first could block while a complete frame is already waiting.
        try {
            if (auto frame = m_reader.next())
                return frame;
        } catch (const WireFrameError& error) {
            std::lock_guard lock(m_reasonMutex);
            m_endReason = error.what();
            return std::nullopt;
        }
        ssize_t count = ::recv(m_descriptor, buffer.data(), buffer.size(), 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            std::lock_guard lock(m_reasonMutex);
            // A count of zero is an orderly end of the stream, for which errno says nothing, hence
            // the fixed text.
            m_endReason = count == 0 ? "The connection was closed." : std::string(std::strerror(errno));
            return std::nullopt;
        }
        m_reader.append(std::span(buffer.data(), static_cast<std::size_t>(count)));
    }
}

void FramedSocket::shutdown()
{
    ::shutdown(m_descriptor, SHUT_RDWR);
}

std::string FramedSocket::endReason() const
{
    std::lock_guard lock(m_reasonMutex);
    return m_endReason;
}

} // namespace KQIconSourceContract
