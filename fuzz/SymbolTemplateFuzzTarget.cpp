// The libFuzzer entry point for the symbol template importer: the input is read as a template into
// a fresh document, both as a new symbol and into an existing alternate. Either it imports or it
// fails with the importer's or the SVG reader's error; nothing may crash, hang or grow without
// bound. scripts/fuzz.sh runs it under libFuzzer.

#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!OrvaneAppKit::SFSymbolImporter::looksLikeSFSymbol(text))
        return 0;
    std::vector<std::string> warnings;
    try {
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneAppKit::SFSymbolImporter::import(
            text, *controller, "fuzz", OrvaneAppKit::SFSymbolImporter::Destination::newPrimary(), warnings);
    } catch (const std::exception&) {
    }
    try {
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "fuzz");
        const auto alternate = controller->alternates()->all().front();
        OrvaneAppKit::SFSymbolImporter::import(text, *controller, "fuzz",
            OrvaneAppKit::SFSymbolImporter::Destination::into(alternate), warnings);
    } catch (const std::exception&) {
    }
    return 0;
}
