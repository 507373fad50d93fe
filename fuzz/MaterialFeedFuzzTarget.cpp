// The libFuzzer entry point for the Material Symbols feed decoder: any bytes, guarded or not, must
// decode or be refused as a bad catalogue, never crash. scripts/fuzz.sh runs it under libFuzzer;
// CTest replays its seeds.

#include "MaterialSymbolsSource/MaterialCatalog.h"
#include "icon-feed-kit/CatalogSourceError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        MaterialSymbolsSource::MaterialCatalog::decode(platform::Data(data, data + size));
    } catch (const KQIconFeedKit::CatalogSourceFailure&) {
    }
    return 0;
}
