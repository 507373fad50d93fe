/*
 * Checks the binary framing of the stream between encodeFrame and FrameReader. A frame is a 4-byte
 * big-endian length, a kind byte, a 4-byte big-endian call ID and the body; the length counts
 * everything after itself. The reader takes bytes in pieces of any size and hands out a frame once
 * it is complete.
 */
#include "icon-source-contract/WireFrame.h"

#include <gtest/gtest.h>

namespace KQIconSourceContract {
namespace {

// Builds only the 9 bytes before a body, so a test can announce a length without supplying that
// many bytes.
platform::Data header(std::uint32_t length, std::uint8_t kind, std::uint32_t callID)
{
    return {std::uint8_t(length >> 24), std::uint8_t(length >> 16), std::uint8_t(length >> 8),
        std::uint8_t(length), kind, std::uint8_t(callID >> 24), std::uint8_t(callID >> 16),
        std::uint8_t(callID >> 8), std::uint8_t(callID)};
}

TEST(WireFrame, FramesSurviveAnyCuttingOfTheStream)
{
    std::vector<WireFrame> frames {WireFrame::perform(1, platform::dataFromString("{\"a\":1}")),
        WireFrame::reply(0xfffffffe, WireFrame::ReplyStatus::bytes, platform::dataFromString("xyz")),
        WireFrame::cancel(0, "ID"), WireFrame::perform(7, {})};
    platform::Data stream;
    for (const WireFrame& frame : frames) {
        platform::Data bytes = encodeFrame(frame);
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    }
    // The length is 7: one byte of kind, four of call ID and two of body.
    EXPECT_EQ(encodeFrame(frames[2]), (platform::Data {0, 0, 0, 7, 3, 0, 0, 0, 0, 'I', 'D'}));
    for (std::size_t chunk : {std::size_t(1), std::size_t(3), std::size_t(10), stream.size()}) {
        FrameReader reader;
        std::vector<WireFrame> read;
        for (std::size_t offset = 0; offset < stream.size(); offset += chunk) {
            reader.append(std::span(stream).subspan(offset, std::min(chunk, stream.size() - offset)));
            // One piece can complete several frames, so the reader is drained until it has none
            // left before more is appended.
            while (auto frame = reader.next())
                read.push_back(*frame);
        }
        EXPECT_EQ(read, frames) << "chunks of " << chunk;
        EXPECT_EQ(reader.pendingBytes(), 0u);
    }
    ReplyBody body = decodeReplyBody(frames[1].body);
    EXPECT_EQ(body.status, WireFrame::ReplyStatus::bytes);
    EXPECT_EQ(body.content, platform::dataFromString("xyz"));
}

// Each case supplies a header alone, so the throw shows that the length and kind are judged
// without waiting for the body. The smallest possible length is 5, which is why 4 is refused.
TEST(WireFrame, MalformedFramesAreRefusedBeforeTheirBodyIsRead)
{
    std::vector<std::pair<const char*, platform::Data>> cases {
        {"shorter than its header", header(4, 1, 0)},
        {"unknown kind", header(5, 9, 0)},
        {"over 64 MiB", header(64u * 1024 * 1024 + 1, 1, 0)},
        {"largest length", header(0xffffffff, 1, 0)},
    };
    for (const auto& [name, bytes] : cases) {
        FrameReader reader;
        reader.append(bytes);
        EXPECT_THROW(reader.next(), WireFrameError) << name;
    }
    // Exactly the limit is allowed; it only waits for its body.
    FrameReader reader;
    reader.append(header(64u * 1024 * 1024, 2, 1));
    EXPECT_FALSE(reader.next());
    // The limit covers the kind and call ID too, so a body of exactly 64 MiB is 5 bytes over it.
    EXPECT_THROW(encodeFrame(WireFrame::perform(1, platform::Data(64u * 1024 * 1024))), WireFrameError);
    EXPECT_THROW(decodeReplyBody({}), WireFrameError);
    EXPECT_THROW(decodeReplyBody({3}), WireFrameError);
}

} // namespace
} // namespace KQIconSourceContract
