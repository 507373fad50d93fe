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
#include <expected>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <system_error>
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

    // Why no frame was read: the other end closed the socket between frames (the conversation's
    // end), or something went wrong, which `description` says ("the frame broke off after …").
    struct ReadFailure {
        enum class Kind { closed, brokenOff, tooLarge, malformed, failed };
        Kind kind;
        std::string description;
    };

    // Blocks until a whole frame has come. A frame is refused, unread, when its length says more
    // than `maximumFrameBytes`, and undecoded when it is not CBOR or passes the values or depth
    // `measure` allows.
    static std::expected<QCborValue, ReadFailure> readFrame(int descriptor)
    {
        using Kind = ReadFailure::Kind;
        unsigned char header[4];
        const Received head = readAll(descriptor, header, sizeof header);
        if (head.error != 0)
            return std::unexpected(
                ReadFailure {Kind::failed, "the socket can't be read: " + errorText(head.error)});
        if (head.bytes == 0)
            return std::unexpected(ReadFailure {Kind::closed, "the other end closed the socket"});
        if (head.bytes < sizeof header)
            return std::unexpected(
                ReadFailure {Kind::brokenOff, "the socket closed within a frame's length"});
        const std::uint32_t length = static_cast<std::uint32_t>(header[0])
            | (static_cast<std::uint32_t>(header[1]) << 8) | (static_cast<std::uint32_t>(header[2]) << 16)
            | (static_cast<std::uint32_t>(header[3]) << 24);
        if (length > maximumFrameBytes)
            return std::unexpected(ReadFailure {Kind::tooLarge,
                "a frame says it holds " + std::to_string(length) + " bytes, more than the "
                    + std::to_string(maximumFrameBytes) + " a frame may hold"});
        QByteArray body(static_cast<qsizetype>(length), Qt::Uninitialized);
        const Received got = readAll(descriptor, body.data(), length);
        if (got.error != 0)
            return std::unexpected(
                ReadFailure {Kind::failed, "the socket can't be read: " + errorText(got.error)});
        if (got.bytes < length)
            return std::unexpected(ReadFailure {Kind::brokenOff,
                "the socket closed after " + std::to_string(got.bytes) + " of a frame's "
                    + std::to_string(length) + " bytes"});
        switch (measure(body)) {
        case Measure::fits:
            break;
        case Measure::tooLarge:
            return std::unexpected(ReadFailure {Kind::tooLarge,
                "a frame holds more than " + std::to_string(maximumFrameValues)
                    + " values or is nested more than " + std::to_string(maximumFrameDepth) + " deep"});
        case Measure::malformed:
            return std::unexpected(ReadFailure {Kind::malformed, "a frame isn't CBOR"});
        }
        QCborParserError error;
        QCborValue value = QCborValue::fromCbor(body, &error);
        if (error.error != QCborError::NoError)
            return std::unexpected(
                ReadFailure {Kind::malformed, "a frame isn't CBOR: " + error.errorString().toStdString()});
        return value;
    }

    // As `readFrame`, without the reason.
    static std::optional<QCborValue> read(int descriptor)
    {
        auto frame = readFrame(descriptor);
        if (!frame)
            return std::nullopt;
        return std::move(*frame);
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

    // How much of what was asked for came before the other end closed, or the error that ended it.
    struct Received {
        std::size_t bytes = 0;
        int error = 0;
    };

    static Received readAll(int descriptor, void* data, std::size_t size)
    {
        auto* bytes = static_cast<char*>(data);
        Received received;
        while (received.bytes < size) {
            const ssize_t got = ::recv(descriptor, bytes + received.bytes, size - received.bytes, 0);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                received.error = errno;
            if (got <= 0)
                return received;
            received.bytes += static_cast<std::size_t>(got);
        }
        return received;
    }

    static std::string errorText(int error) { return std::generic_category().message(error); }
};

} // namespace OrvaneAppKitWidgets
