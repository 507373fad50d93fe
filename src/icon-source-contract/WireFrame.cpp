/*
 * Builds frames, writes them as bytes and cuts a received byte stream back into frames. The sender
 * passes a WireFrame from one of the factories to encodeFrame; the receiver feeds whatever bytes
 * arrive to FrameReader::append and calls next until it returns none. The content of a reply frame
 * then goes through decodeReplyBody, which undoes the status byte that WireFrame::reply put in
 * front.
 */
#include "icon-source-contract/WireFrame.h"

namespace KQIconSourceContract {

namespace {

// Most significant byte first, whatever the machine's own order: 0x01020304 becomes 01 02 03 04.
void putU32(platform::Data& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// The caller must have made sure that four bytes are there. Each byte is widened before the shift,
// so a high first byte does not shift into the sign of an int.
std::uint32_t readU32(const std::uint8_t* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8)
        | std::uint32_t(bytes[3]);
}

} // namespace

WireFrame WireFrame::perform(std::uint32_t callID, platform::Data request)
{
    return {Kind::perform, callID, std::move(request)};
}

WireFrame WireFrame::reply(std::uint32_t callID, ReplyStatus status, std::span<const std::uint8_t> content)
{
    platform::Data body;
    // One byte more than the content, for the status.
    body.reserve(content.size() + 1);
    body.push_back(static_cast<std::uint8_t>(status));
    body.insert(body.end(), content.begin(), content.end());
    return {Kind::reply, callID, std::move(body)};
}

WireFrame WireFrame::cancel(std::uint32_t callID, const std::string& requestID)
{
    return {Kind::cancel, callID, platform::dataFromString(requestID)};
}

platform::Data encodeFrame(const WireFrame& frame)
{
    // The 5 is one byte of kind and four of call number; the length field does not count itself. A
    // body of 3 bytes gives length 8 and 12 bytes in all.
    std::size_t length = 5 + frame.body.size();
    // Checked before the cast to 32 bits below, which therefore cannot cut the length short.
    if (length > WireFrame::maximumLength)
        throw WireFrameError("The frame is larger than 64 MiB.");
    platform::Data out;
    out.reserve(4 + length);
    putU32(out, static_cast<std::uint32_t>(length));
    out.push_back(static_cast<std::uint8_t>(frame.kind));
    putU32(out, frame.callID);
    out.insert(out.end(), frame.body.begin(), frame.body.end());
    return out;
}

ReplyBody decodeReplyBody(const platform::Data& body)
{
    if (body.empty())
        throw WireFrameError("A reply frame has no status.");
    // Relies on nothing being the highest status value; a status added above it would be refused
    // here.
    if (body[0] > static_cast<std::uint8_t>(WireFrame::ReplyStatus::nothing))
        throw WireFrameError("A reply frame has an unknown status.");
    return {static_cast<WireFrame::ReplyStatus>(body[0]), platform::Data(body.begin() + 1, body.end())};
}

void FrameReader::append(std::span<const std::uint8_t> bytes)
{
    // Drop what was consumed before growing, so a long conversation does not keep every frame.
    if (m_offset > 0 && m_offset == m_buffer.size()) {
        // With all bytes consumed the buffer can be emptied without moving anything.
        m_buffer.clear();
        m_offset = 0;
    } else if (m_offset > (1u << 20)) {
        // Moving the unread rest to the front costs time, so it waits until more than 1 MiB has
        // been consumed.
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_offset));
        m_offset = 0;
    }
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
}

std::optional<WireFrame> FrameReader::next()
{
    if (pendingBytes() < 4)
        return std::nullopt;
    // Points into m_buffer, so it holds only until the buffer changes; append may move the bytes.
    const std::uint8_t* start = m_buffer.data() + m_offset;
    std::uint32_t length = readU32(start);
    // The errors leave m_offset where it is, so calling next again throws again instead of
    // skipping ahead.
    if (length < 5)
        throw WireFrameError("A frame is shorter than its header.");
    if (length > WireFrame::maximumLength)
        throw WireFrameError("A frame is larger than 64 MiB.");
    // The length and kind are judged as soon as their bytes are in, so a bad frame fails at once
    // instead of after waiting for its body.
    if (pendingBytes() >= 5) {
        std::uint8_t kind = start[4];
        if (kind < 1 || kind > 3)
            throw WireFrameError("A frame has an unknown kind.");
    }
    if (pendingBytes() < 4 + std::size_t(length))
        return std::nullopt;
    WireFrame frame;
    frame.kind = static_cast<WireFrame::Kind>(start[4]);
    frame.callID = readU32(start + 5);
    // The body starts after 4 + 1 + 4 bytes and is length - 5 long, so a length of 5 gives an
    // empty body.
    frame.body.assign(start + WireFrame::headerLength, start + 4 + length);
    m_offset += 4 + std::size_t(length);
    return frame;
}

} // namespace KQIconSourceContract
