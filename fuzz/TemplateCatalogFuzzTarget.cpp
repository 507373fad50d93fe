// The libFuzzer entry point for the catalog builder, which reads a template catalog from the
// resource bundle: the input is patched as a single-symbol template and as a replace-pair template
// with masters of every cell. Either it builds a catalog that builds again, or it fails with a text;
// nothing may read outside the input, crash or hang. scripts/fuzz.sh runs it
// under libFuzzer.

#include "OrvaneAppKit/PreviewCatalog/CarBuilder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

const std::vector<OrvaneAppKit::CarBuilder::Master>& masters()
{
    static const auto all = [] {
        std::vector<OrvaneAppKit::CarBuilder::Master> list;
        for (const auto weight : OrvaneCore::allGlyphWeights)
            for (const auto scale :
                {OrvaneCore::Scale::small, OrvaneCore::Scale::medium, OrvaneCore::Scale::large})
                list.push_back({weight, scale, "<svg/>", 1, 2, 3.5, 4, -5, 6, 7});
        return list;
    }();
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    if (const auto built = OrvaneAppKit::CarBuilder::build(bytes, masters(), 1)) {
        // What was built is a catalog the builder reads again: patching it once more succeeds.
        if (!OrvaneAppKit::CarBuilder::build(built->car, masters(), 2))
            std::abort();
    } else if (built.error().text.empty()) {
        std::abort();
    }
    if (const auto pair = OrvaneAppKit::CarBuilder::buildPair(bytes, masters(), masters(), 1);
        !pair && pair.error().text.empty())
        std::abort();
    return 0;
}
