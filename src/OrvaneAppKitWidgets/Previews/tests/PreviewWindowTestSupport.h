// What the preview window's tests share: an offscreen application, settings of their own, and the
// sample symbol compiled and loaded as the palette controller would hand it over.
#pragma once

#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/PreviewCatalog/PreviewMasters.h"
#include "OrvaneAppKit/PreviewControl/PreviewPanelController.h"
#include "OrvaneAppKitWidgets/Previews/PreviewPanel.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui-qt/QtApplicationAway.h"
#include "platform/ui-qt/QtMainQueue.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <memory>

namespace OrvaneAppKitWidgets::Testing {

inline QApplication& application()
{
    static QApplication* instance = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "OrvaneAppKitWidgetsPreviews_tests";
        static char* argv[] = {name, nullptr};
        auto* made = new QApplication(argc, argv);
        // The cells' pictures come back from the compile queue on the Qt event loop, as in the
        // running editor.
        platform::MainQueue::install(std::make_shared<platform::QtMainQueue>());
        return made;
    }();
    return *instance;
}

struct SampleSymbol {
    LoadedSymbolRef symbol;
    std::vector<CarBuilder::Master> masters;
};

// The sample symbol as the background compile writes it.
inline const SampleSymbol& sampleSymbol()
{
    static const SampleSymbol sample = [] {
        auto model = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*model, "sample");
        const auto snapshot = OrvaneCore::compileSnapshot(model->alternates()->all().front());
        std::vector<std::string> warnings;
        auto layers = OrvaneCore::compile(OrvaneCore::SFSymbolCompiler(), snapshot, warnings);
        const OrvaneCore::SFSymbolExporter exporter(
            OrvaneCore::defaultTemplateVersion, OrvaneCore::SFMasterSet::allWeights);
        const auto input = *exporter.masterInput(
            std::move(layers), snapshot.alternate, OrvaneCore::SFSymbolExporter::neutralDefaults(), warnings);
        SampleSymbol made;
        made.masters = catalogMasters(exporter.masters(input));
        made.symbol = std::make_shared<const LoadedSymbol>(
            LoadedSymbol {PreviewBundle {}, "orv000000000001", SymbolRenderer::make(input)});
        return made;
    }();
    return sample;
}

// Events handled, and the cells' pictures there.
inline void settle(const PreviewPanel& panel)
{
    QApplication::processEvents();
    QElapsedTimer waited;
    waited.start();
    while (panel.pictures().isMaking() && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    QApplication::processEvents();
}

// Events handled for a while: long enough for the application, left inactive, to count as away.
inline void waitPastTheAwayMoment()
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < platform::QtApplicationAway::settleMilliseconds + 150)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

struct PanelFixture {
    QApplication& app = application();
    OrvaneTestSupport::TemporaryDirectory directory;
    platform::UserDefaults defaults {directory.path() / "defaults.json"};
    PreviewConfigStore store {defaults};
    PreviewPanel panel {store, PreviewPanel::Services {{}, &defaults}};

    void showSample(std::optional<std::string> name = "custom.bell")
    {
        const auto& sample = sampleSymbol();
        panel.setContent({sample.symbol, std::move(name), OrvaneCore::PresentationContext {},
            PreviewPanelController::leftOverhangFraction(sample.masters)});
        settle();
    }
    void settle() { Testing::settle(panel); }
};

} // namespace OrvaneAppKitWidgets::Testing
