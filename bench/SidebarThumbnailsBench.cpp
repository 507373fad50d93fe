// The variants sidebar after one edit in a document of 50 alternates: the edited alternate's
// compile is announced, its thumbnail is drawn in the background and lands. Reported per edit:
// the wall time from the announcement of the edited alternate's compile to its thumbnail landing
// (the iteration time), the main thread's busy time over the same span, and how many single
// thumbnails and full refreshes the edit started (one and none, as the framing side stays).
// Run under the offscreen platform; the edited alternate is the sample symbol's.

#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/ViewModel/CanvasPreferences.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantsSidebarController.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/ManualMainQueue.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace OrvaneAppKitWidgets;
using Clock = std::chrono::steady_clock;

QApplication& benchApplication()
{
    static QApplication* application = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "SidebarThumbnailsBench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *application;
}

void BM_SidebarThumbnailAfterOneEdit(benchmark::State& state)
{
    benchApplication();
    auto queue = std::make_shared<platform::ManualMainQueue>();
    auto previous = platform::MainQueue::install(queue);
    {
        auto controller = OrvaneCore::OrvaneModelController::create();
        const auto primary = OrvaneCore::SampleSymbol::populate(*controller, "bench");
        OrvaneViewModel::Services services;
        services.preferences = std::make_shared<FixedCanvasPreferences>(CanvasPreferenceValues {});
        auto viewModel = OrvaneViewModel::make(controller, services);
        // A shape of the sample, the one edited.
        const auto shape = controller->shapes()->all().front();
        // 49 more alternates, each with a shape of its own.
        for (int index = 0; index < 49; ++index) {
            const auto variant
                = viewModel->addVariant(OrvaneViewModel::NewVariantKind::blank, nullptr, false);
            const auto layer = variant->primaryAlternate()->orderedLayers().front();
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 takes the string of the empty identifier for read uninitialised once inlined here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
            controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
                shape.setName("Shape " + std::to_string(index));
                shape.setParentLayerID(layer->id());
                shape.setGeometry(OrvaneCore::ShapeGeometry::rectangle(
                    platform::Rect::make(10 + index % 7, 10 + index % 5, 40 + index % 11, 60)));
            });
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        }
        auto editor = std::make_shared<ViewModelEditor>(viewModel);
        auto store = CompiledSymbolStore::of(editor);
        VariantsSidebarController sidebar(viewModel, editor);
        const auto edited = primary->primaryAlternate()->id();

        std::optional<Clock::time_point> announced;
        auto observer = store->didChange().connect([&](const KQFile::ModelID& id) {
            if (id == edited && !announced)
                announced = Clock::now();
        });
        const auto landed = [&] {
            const auto source = sidebar.thumbnailSources().find(edited);
            return !store->isBusy() && !sidebar.isRenderingThumbnails()
                && source != sidebar.thumbnailSources().end() && source->second == store->symbol(edited);
        };
        // The first pass compiles and draws everything, as in a document that has been open a while.
        store->refresh();
        while (!landed()) {
            queue->runUntilIdle();
            std::this_thread::yield();
        }

        const auto geometry = shape->geometry(OrvaneCore::Weight::regular);
        double offset = 0;
        double busyTotal = 0;
        std::int64_t landingsTotal = 0;
        const auto fullRendersBefore = sidebar.fullRenderCount();
        for (auto _ : state) {
            offset = offset == 0 ? 1 : 0;
            shape->setGeometry(geometry.applying(platform::AffineTransform::translation(offset, 0)));
            announced.reset();
            const auto landingsBefore = sidebar.landingCount();
            store->refresh();
            double busy = 0;
            while (!announced || !landed()) {
                const auto start = Clock::now();
                const bool wasAnnounced = announced.has_value();
                queue->runUntilIdle();
                if (wasAnnounced)
                    busy += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                std::this_thread::yield();
            }
            const double latency = std::chrono::duration<double>(Clock::now() - *announced).count();
            state.SetIterationTime(latency);
            busyTotal += busy;
            landingsTotal += sidebar.landingCount() - landingsBefore;
        }
        const double edits = static_cast<double>(state.iterations());
        state.counters["mainThreadBusyMs"] = busyTotal / edits;
        state.counters["thumbnailsDrawnPerEdit"] = static_cast<double>(landingsTotal) / edits;
        state.counters["fullRefreshes"] = static_cast<double>(sidebar.fullRenderCount() - fullRendersBefore);
        state.counters["alternates"] = static_cast<double>(sidebar.allAlternates().size());
        store->close();
    }
    platform::MainQueue::install(previous);
}
BENCHMARK(BM_SidebarThumbnailAfterOneEdit)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
