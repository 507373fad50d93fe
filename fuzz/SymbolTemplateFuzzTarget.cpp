// The libFuzzer entry point for the symbol template importer: the input is read as a template into
// a fresh document, both as a new symbol and into an existing alternate. Either it imports or it
// returns the importer's error (the SVG reader's among them); nothing may throw, crash, hang or grow
// without bound. scripts/fuzz.sh runs it under libFuzzer.

#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!OrvaneAppKit::SFSymbolImporter::looksLikeSFSymbol(text))
        return 0;
    std::vector<std::string> warnings;
    {
        auto controller = OrvaneCore::OrvaneModelController::create();
        (void)OrvaneAppKit::SFSymbolImporter::import(
            text, *controller, "fuzz", OrvaneAppKit::SFSymbolImporter::Destination::newPrimary(), warnings);
    }
    {
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "fuzz");
        const auto alternate = controller->alternates()->all().front();
        (void)OrvaneAppKit::SFSymbolImporter::import(text, *controller, "fuzz",
            OrvaneAppKit::SFSymbolImporter::Destination::into(alternate), warnings);
    }
    return 0;
}
