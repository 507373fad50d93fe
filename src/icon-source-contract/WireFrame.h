// How envelopes travel over the socket between the host and an icon-source program: a big-endian
// u32 length, a u8 kind, a big-endian u32 call number and the body; the length counts the kind,
// the call number and the body. A perform frame carries a request envelope, a reply frame a
// status byte and the response envelope (or an error text), a cancel frame a request identifier.
// The call number pairs a reply with its request, as a reply block would.
#pragma once

#include "platform/foundation/Data.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace KQIconSourceContract {

// A frame that breaks the rules; the connection that carried it is closed.
class WireFrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WireFrame {
    enum class Kind : std::uint8_t { perform = 1, reply = 2, cancel = 3 };
    enum class ReplyStatus : std::uint8_t { bytes = 0, errorText = 1, nothing = 2 };

    // Kind, call number and body together; a longer frame is refused before it is read.
    static constexpr std::size_t maximumLength = 64u * 1024 * 1024;
    static constexpr std::size_t headerLength = 9;

    Kind kind = Kind::perform;
    std::uint32_t callID = 0;
    platform::Data body;

    static WireFrame perform(std::uint32_t callID, platform::Data request);
    static WireFrame reply(std::uint32_t callID, ReplyStatus status, std::span<const std::uint8_t> content);
    static WireFrame cancel(std::uint32_t callID, const std::string& requestID);

    friend bool operator==(const WireFrame&, const WireFrame&) = default;
};

struct ReplyBody {
    WireFrame::ReplyStatus status = WireFrame::ReplyStatus::nothing;
    // The response envelope's bytes, or the error's text.
    platform::Data content;
};

// Throws WireFrameError for a body over the limit.
platform::Data encodeFrame(const WireFrame& frame);
// Throws WireFrameError for an empty body or an unknown status.
ReplyBody decodeReplyBody(const platform::Data& body);

// Cuts a byte stream into frames. Appending is unlimited; `next` refuses a frame whose declared
// length is too short, too long or of an unknown kind.
class FrameReader {
public:
    void append(std::span<const std::uint8_t> bytes);
    // The next whole frame, or none until more bytes arrive; throws WireFrameError.
    std::optional<WireFrame> next();
    // Bytes held that do not yet make a whole frame.
    std::size_t pendingBytes() const { return m_buffer.size() - m_offset; }

private:
    platform::Data m_buffer;
    std::size_t m_offset = 0;
};

} // namespace KQIconSourceContract
