// Start-up of the editor to its first painted window, on the sample symbol: the application
// object, the document read from its file, the window built, shown and painted.
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DocumentContainer.h"

#include <QApplication>
#include <QMainWindow>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

QApplication& application()
{
    static QApplication* made = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "shell_startup";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *made;
}

void StartToFirstPaintedWindow(benchmark::State& state)
{
    application();
    const auto folder
        = std::filesystem::temp_directory_path() / ("orvane-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "Sample.orv";
    {
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, "sample");
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), file, platform::DocumentContainer::Format::singleFile);
    }
    platform::UserDefaults defaults(folder / "defaults.json");
    for (auto _ : state) {
        OrvaneAppKitWidgets::OrvaneApplication::Options options;
        options.defaults = &defaults;
        options.quit = [] {};
        OrvaneAppKitWidgets::OrvaneApplication editor(options);
        editor.launch({file});
        auto* window = editor.frontmostWindow()->mainWindow();
        // The first paint of the whole window, as the screen would get it.
        benchmark::DoNotOptimize(window->grab());
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(StartToFirstPaintedWindow)->Unit(benchmark::kMillisecond);

} // namespace
