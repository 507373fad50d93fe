// The libFuzzer entry point for the Phosphor icon-list reader: any bytes (invalid UTF-8 included)
// must parse or be refused as a bad catalogue, never crash or exhaust the stack. scripts/fuzz.sh
// runs it under libFuzzer; CTest replays its seeds.

#include "PhosphorSource/PhosphorCatalog.h"
#include "icon-feed-kit/CatalogSourceError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        PhosphorSource::PhosphorCatalog::decode(platform::Data(data, data + size));
    } catch (const KQIconFeedKit::CatalogSourceFailure&) {
    }
    return 0;
}
