// The libFuzzer entry point for the document reader: the bytes are the "data.json" of a package,
// read through the migrations and the upgrades after reading; a document that reads is written
// and must read again. Nothing may crash, hang or exhaust memory. scripts/fuzz.sh runs it under
// libFuzzer.

#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/FileWrapper.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using OrvaneCore::OrvaneModelController;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto package = platform::FileWrapper::directory(
        {{"data.json", platform::FileWrapper::regularFile(platform::dataFromString(text))}});
    auto controller = OrvaneModelController::create();
    if (!controller->read(package, OrvaneModelController::postReadNormalisers()))
        return 0;
    const auto written = controller->makeFileWrapper();
    if (!written)
        return 0;
    if (!OrvaneModelController::create()->read(*written, OrvaneModelController::postReadNormalisers()))
        std::abort();
    return 0;
}
