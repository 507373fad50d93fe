#pragma once

// The frames the editor and its script worker exchange over their socket: a CBOR value behind
// its length (four bytes, little-endian). References to scripting objects cross as a tagged
// [handle, class name] pair. Header-only, so that the worker links nothing of the editor.

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QByteArray>
#include <QCborStreamReader>
#include <QCborValue>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace OrvaneAppKitWidgets {

struct ScriptWire {
    // The tag of a [handle, class name] pair that stands for an object of the document.
    static constexpr quint64 referenceTag = 40001;
    // No honest call carries more than this (a path of a hundred thousand points is about 2 MB);
    // a frame that would is refused before anything is sent, and one that claims more ends the
    // conversation. It bounds what one call of a script can make the editor hold.
    static constexpr std::size_t maximumFrameBytes = 16 * 1024 * 1024;
    // What one frame may decode to: values in all and depth of nesting. A value costs the editor
    // some fifty bytes decoded, so fifteen million nulls in a 15 MB frame would cost it 800 MB;
    // a path of a hundred thousand points is about half a million values.
    static constexpr std::size_t maximumFrameValues = std::size_t(1) << 20;
    static constexpr int maximumFrameDepth = 100;
    // The worker's end of the socket.
    static constexpr int workerDescriptor = 3;

    enum class Measure { fits, tooLarge, malformed };

    // Whether the frame is well-formed and decodes within the limits above; read without decoding
    // it, and without recursion, however deep it claims to go.
    static Measure measure(const QByteArray& body)
    {
        QCborStreamReader reader(body);
        std::size_t values = 0;
        int depth = 0;
        const auto ended
            = [&] { return reader.lastError() == QCborError::NoError ? Measure::fits : Measure::malformed; };
        for (;;) {
            if (reader.lastError() != QCborError::NoError)
                return Measure::malformed;
            if (depth > 0 && !reader.hasNext()) {
                if (!reader.leaveContainer())
                    return Measure::malformed;
                if (--depth == 0)
                    return ended();
                continue;
            }
            if (++values > maximumFrameValues)
                return Measure::tooLarge;
            if (reader.isArray() || reader.isMap()) {
                if (reader.isLengthKnown() && reader.length() > maximumFrameValues)
                    return Measure::tooLarge;
                if (++depth > maximumFrameDepth)
                    return Measure::tooLarge;
                if (!reader.enterContainer())
                    return Measure::malformed;
                continue;
            }
            // A tag is followed by the value it tags; anything else at the top is the whole frame.
            const bool whole = depth == 0 && !reader.isTag();
            if (!reader.next())
                return Measure::malformed;
            if (whole)
                return ended();
        }
    }

    // False when the other end is gone or the value is too large to send.
    static bool write(int descriptor, const QCborValue& value)
    {
        return writeEncoded(descriptor, value.toCbor());
    }

    static bool fits(const QByteArray& body)
    {
        return static_cast<std::size_t>(body.size()) <= maximumFrameBytes;
    }

    // A value already encoded; nothing is sent when it is too large.
    static bool writeEncoded(int descriptor, const QByteArray& body)
    {
        if (!fits(body))
            return false;
        const auto length = static_cast<std::uint32_t>(body.size());
        const unsigned char header[4]
            = {static_cast<unsigned char>(length & 0xff), static_cast<unsigned char>((length >> 8) & 0xff),
                static_cast<unsigned char>((length >> 16) & 0xff),
                static_cast<unsigned char>((length >> 24) & 0xff)};
        return writeAll(descriptor, header, sizeof header)
            && writeAll(descriptor, body.constData(), static_cast<std::size_t>(body.size()));
    }

    // Blocks until a whole frame has come; none when the other end is gone or sent garbage.
    static std::optional<QCborValue> read(int descriptor)
    {
        unsigned char header[4];
        if (!readAll(descriptor, header, sizeof header))
            return std::nullopt;
        const std::uint32_t length = static_cast<std::uint32_t>(header[0])
            | (static_cast<std::uint32_t>(header[1]) << 8) | (static_cast<std::uint32_t>(header[2]) << 16)
            | (static_cast<std::uint32_t>(header[3]) << 24);
        if (length > maximumFrameBytes)
            return std::nullopt;
        QByteArray body(static_cast<qsizetype>(length), Qt::Uninitialized);
        if (!readAll(descriptor, body.data(), length))
            return std::nullopt;
        QCborParserError error;
        QCborValue value = QCborValue::fromCbor(body, &error);
        if (error.error != QCborError::NoError)
            return std::nullopt;
        return value;
    }

private:
    static bool writeAll(int descriptor, const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const char*>(data);
        while (size > 0) {
            // No SIGPIPE when the other end has gone: the caller hears of it from the result.
            const ssize_t written = ::send(descriptor, bytes, size, MSG_NOSIGNAL);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            bytes += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    }

    static bool readAll(int descriptor, void* data, std::size_t size)
    {
        auto* bytes = static_cast<char*>(data);
        while (size > 0) {
            const ssize_t got = ::recv(descriptor, bytes, size, 0);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            bytes += got;
            size -= static_cast<std::size_t>(got);
        }
        return true;
    }
};

} // namespace OrvaneAppKitWidgets
