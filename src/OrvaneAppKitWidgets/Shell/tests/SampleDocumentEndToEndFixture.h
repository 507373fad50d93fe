// The end-to-end fixture of the palettes that show a document's compiled symbol: the program's
// fixture, a copy of the sample symbol saved as a document, and a wait for the background work.
#pragma once

#include "EditorEndToEndFixture.h"

#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/ui/DocumentContainer.h"

#include <QElapsedTimer>
#include <QPoint>
#include <filesystem>

namespace OrvaneShellTests {

class SampleDocumentEndToEndFixture : public EditorEndToEndFixture {
protected:
    // The sample symbol saved as "Sample.orv" in the test's folder.
    std::filesystem::path sampleCopy()
    {
        const auto path = folder / "Sample.orv";
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "sample");
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), path, platform::DocumentContainer::Format::singleFile);
        return path;
    }

    // The point on the screen where the window's canvas shows the canvas point.
    static QPoint screenPointOf(OrvaneAppKitWidgets::ShellWindow& window, platform::Point canvasPoint)
    {
        auto& view = canvasOf(window);
        const auto point = view.widgetPoint(view.viewPoint(canvasPoint));
        return view.mapToGlobal(QPoint(static_cast<int>(point.x), static_cast<int>(point.y)));
    }

    // Runs event turns until the condition holds or the time is up; the condition's last answer.
    template<class Condition> static bool waitFor(Condition condition, int milliseconds = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < milliseconds)
            settle(20);
        return condition();
    }
};

} // namespace OrvaneShellTests
