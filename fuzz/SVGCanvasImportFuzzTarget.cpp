// The libFuzzer entry point for importing SVG into a document's canvas, as File ▸ Import does: the
// input is read, mapped into shapes, groups and clip masks in a fresh document, placed and
// selected. Either it imports or it is refused with a message; nothing may crash, hang or grow
// without bound, and every shape it makes must keep a geometry that can be stored (a shape whose
// geometry failed to encode stops the run). scripts/fuzz.sh runs it under libFuzzer.

#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/ManualMainQueue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto queue = [] {
        auto manual = std::make_shared<platform::ManualMainQueue>();
        platform::MainQueue::install(manual);
        return manual;
    }();
    auto controller = OrvaneCore::OrvaneModelController::create();
    OrvaneCore::SampleSymbol::populateEmpty(*controller, "fuzz");
    {
        const auto viewModel = OrvaneAppKit::OrvaneViewModel::make(controller);
        // A refusal is returned with its message; nothing may throw.
        (void)OrvaneAppKit::ForeignImport(*viewModel)
            .importSVGFiles({{"fuzz.svg", platform::Data(data, data + size)}},
                OrvaneAppKit::PastePlacement::inPlace(), false, {35, 35});
        queue->runUntilIdle();
    }
    for (const auto& shape : controller->shapes()->all()) {
        const auto record = shape->encode();
        const auto* geometry = record ? record->at("geometryJSON").string() : nullptr;
        if (!geometry || geometry->empty())
            std::abort();
    }
    queue->runUntilIdle();
    return 0;
}
