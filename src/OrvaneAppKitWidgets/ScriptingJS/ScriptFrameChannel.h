#pragma once

// The editor's end of the socket to its script worker, which it never lets block: frames go out
// and come in a piece at a time, as the socket takes and gives them, so that a worker that
// stalls mid-frame, drips its bytes or stops reading its answers cannot hold the editor past the
// run's deadline.

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QByteArray>
#include <cstddef>

namespace OrvaneAppKitWidgets {

class ScriptFrameChannel {
public:
    enum class Received {
        // Nothing, or only part of a frame, has come yet.
        nothing,
        // A whole frame has come: take it.
        frame,
        // The other end is gone.
        closed,
        // The frame claims more than any frame may hold.
        oversized,
    };

    // Puts the descriptor in non-blocking mode.
    explicit ScriptFrameChannel(int descriptor);

    int descriptor() const { return m_descriptor; }

    // Queues a frame of an encoded value for sending; it goes out as the socket takes it.
    void queue(const QByteArray& body);
    // Whether queued bytes are still to go.
    bool sending() const { return m_sent < m_outgoing.size(); }
    // Sends what the socket takes now; false when the other end is gone.
    bool flush();

    // Takes in what has come, up to the end of the frame being read.
    Received receive();
    // The frame that receive() announced; the next one starts afresh.
    QByteArray takeFrame();

private:
    int m_descriptor;
    QByteArray m_outgoing;
    qsizetype m_sent = 0;
    unsigned char m_header[4] {};
    std::size_t m_headerRead = 0;
    QByteArray m_body;
    std::size_t m_bodyRead = 0;
    bool m_sized = false;
    bool m_complete = false;
};

} // namespace OrvaneAppKitWidgets
