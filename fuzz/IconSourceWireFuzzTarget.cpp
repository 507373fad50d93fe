// The libFuzzer entry point for what an icon source or the host can send: the bytes are cut into
// frames, and every frame body, and the whole input, is read as the envelopes and the results
// they carry. Nothing may crash, hang or exhaust memory: bad input only ever fails with the
// contract's own errors. The unit tests call it on seeds and their mutations; scripts/fuzz.sh
// runs it under libFuzzer.

#include "icon-source-contract/HandshakeReply.h"
#include "icon-source-contract/IconCategory.h"
#include "icon-source-contract/IconDetails.h"
#include "icon-source-contract/IconImportResult.h"
#include "icon-source-contract/IconPage.h"
#include "icon-source-contract/IconRendition.h"
#include "icon-source-contract/RequestEnvelope.h"
#include "icon-source-contract/ResponseEnvelope.h"
#include "icon-source-contract/WireFrame.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace KQIconSourceContract;

template<typename Value> void tryDecode(std::span<const std::uint8_t> bytes)
{
    try {
        Value value = decodeDocument<Value>(bytes);
        // What was read must be writable again.
        encodeDocument(value);
    } catch (const ContractDecodingError&) {
    } catch (const ContractEncodingError&) {
    } catch (const IconSourceFailure&) {
    }
}

void readEnvelopes(std::span<const std::uint8_t> bytes)
{
    tryDecode<RequestEnvelope>(bytes);
    try {
        ResponseEnvelope response = decodeDocument<ResponseEnvelope>(bytes);
        if (response.payload) {
            tryDecode<HandshakeReply>(*response.payload);
            tryDecode<std::vector<IconCategory>>(*response.payload);
            tryDecode<IconPage>(*response.payload);
            tryDecode<IconRendition>(*response.payload);
            tryDecode<IconDetails>(*response.payload);
            tryDecode<IconImportResult>(*response.payload);
        }
    } catch (const ContractDecodingError&) {
    } catch (const IconSourceFailure&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> input(data, size);
    readEnvelopes(input);
    FrameReader reader;
    reader.append(input);
    try {
        while (auto frame = reader.next()) {
            if (frame->kind == WireFrame::Kind::reply)
                readEnvelopes(decodeReplyBody(frame->body).content);
            else
                readEnvelopes(frame->body);
        }
    } catch (const WireFrameError&) {
    }
    return 0;
}
