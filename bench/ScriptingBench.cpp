// Scripts over a real document open in its editor: one reading the names of the 500 items of a
// layer, one setting 10,000 properties (20 on each of them), both through the JavaScript engine,
// the kernel's fresh resolution of every reference and one scripting edit per set.
#include "KQFileScripting/ScriptKernel.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

struct ScriptedDocument {
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previous = platform::MainQueue::install(queue);
    OrvaneAppKit::OrvaneDocument document;
    std::unique_ptr<OrvaneAppKit::ORVScriptingRegistry> registry;
    std::unique_ptr<KQFileScripting::ScriptKernel> kernel;
    std::unique_ptr<OrvaneAppKitWidgets::ScriptEngine> engine;

    explicit ScriptedDocument(int count)
    {
        document.ensureViewModel();
        const auto& controller = document.modelController();
        const auto layer = controller->layers()->all().front();
        for (int index = 0; index < count; ++index) {
            controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
                const double x = (index % 25) * 10.0;
                const double y = (index / 25) * 10.0;
                shape.setGeometry(OrvaneCore::ShapeGeometry::rectangle(platform::Rect::make(x, y, 8, 8)));
                shape.setName("item " + std::to_string(index));
                shape.setParentLayerID(layer->id());
                shape.setZOrder(index);
            });
        }
        queue->runUntilIdle();
        registry = std::make_unique<OrvaneAppKit::ORVScriptingRegistry>(document);
        kernel
            = std::make_unique<KQFileScripting::ScriptKernel>([this] { return registry->documentObject(); });
        engine = std::make_unique<OrvaneAppKitWidgets::ScriptEngine>(*kernel);
    }
    ~ScriptedDocument() { platform::MainQueue::install(previous); }

    void run(const std::string& source)
    {
        const auto outcome = engine->evaluate(source, "bench.js", std::chrono::minutes(5));
        if (!outcome.succeeded)
            throw std::runtime_error(outcome.errorMessage);
    }
};

constexpr const char* scriptingBenchLayer
    = "var layer = document.variants.item(1).alternates.item(1).layers.item(1);";

void BM_ReadFiveHundredNames(benchmark::State& state)
{
    ScriptedDocument scripted(500);
    for (auto _ : state) {
        scripted.run(std::string(scriptingBenchLayer)
            + "var names = []; for (const item of layer.canvasItems) names.push(item.name); names.length;");
    }
}
BENCHMARK(BM_ReadFiveHundredNames)->Unit(benchmark::kMillisecond);

void BM_SetTenThousandProperties(benchmark::State& state)
{
    ScriptedDocument scripted(500);
    for (auto _ : state) {
        scripted.run(std::string(scriptingBenchLayer) + R"js(
            const items = layer.canvasItems.all();
            for (let round = 0; round < 5; ++round) {
                for (const item of items) {
                    item.strokeWidth = 1 + round;
                    item.strokeWidthBlack = 3 + round;
                    item.knockoutEnabled = round % 2 == 0;
                    item.tags = ["round " + round];
                }
            }
        )js");
        state.PauseTiming();
        scripted.document.undoManager().removeAllActions();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetTenThousandProperties)->Unit(benchmark::kMillisecond);

} // namespace
