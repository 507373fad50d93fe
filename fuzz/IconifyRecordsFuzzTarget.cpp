// The libFuzzer entry point for the readers of the Iconify API's answers: any bytes, read as the
// set list, a set's contents and a page of search hits, must be read or refused with the client's
// error, never crash. scripts/fuzz.sh runs it under libFuzzer; CTest replays its seeds.

#include "IconifySource/IconifyError.h"
#include "IconifySource/IconifyRecords.h"

#include "platform/foundation/JSONSerialization.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::JSONValue json;
    try {
        json = platform::JSONSerialization::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const platform::JSONSerializationError&) {
        return 0;
    }
    try {
        IconifySource::readCollections(json);
    } catch (const IconifySource::IconifyFailure&) {
    }
    try {
        IconifySource::readCollectionContents(json).allIconNames();
    } catch (const IconifySource::IconifyFailure&) {
    }
    try {
        IconifySource::readSearchResults(json);
    } catch (const IconifySource::IconifyFailure&) {
    }
    return 0;
}
