// The libFuzzer entry point for the property-list reader that reads a system's symbol catalogue:
// any bytes, in any of the three forms, must be read or refused without crashing, hanging or
// exhausting memory. The unit tests call it on seeds and their mutations; scripts/fuzz.sh runs it
// under libFuzzer.

#include "symbol-catalog/PropertyList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    KQSymbolCatalog::readPropertyList(std::span(data, size));
    return 0;
}
