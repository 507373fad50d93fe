// Small documents whose content costs far more to lay out and draw than its bytes: a 100 KB SVG of
// one text of 100,000 characters, a 2 KB document holding that text, a document of one shape of
// 100,000 two-node subpaths, and that text on the clipboard. Opened, imported and pasted as the
// editor does, each in a child process that then draws the symbol as the sidebar and the thumbnails
// do, every one is refused with what is too large, and the child's own accounting of its peak
// memory shows that refusing cost little.
#include "support/ChildTestRun.h"

#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolImage.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Document/tests/DocumentTestFixture.h"
#include "OrvaneAppKit/Document/tests/HostileContentDocuments.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Compile/SFSymbolCompiler.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/ui/Alert.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentController.h"
#include "platform/ui/FilePanelPresenter.h"

#include <fstream>

using namespace OrvaneAppKit;
using namespace OrvaneAppKitTests::HostileContent;

namespace {

class HostileContentTest : public OrvaneAppKitTests::DocumentTestFixture {
protected:
    HostileContentTest() { controller.setStateFolder(folder / "state"); }

    OrvaneDocument& newDocument()
    {
        auto& document = static_cast<OrvaneDocument&>(controller.newDocument());
        document.ensureViewModel();
        return document;
    }

    static OrvaneViewModel& viewModelOf(OrvaneDocument& document)
    {
        return *static_cast<ViewModelEditor&>(*document.editor()).viewModel();
    }

    // Draws the primary symbol at the Regular weight, as the sidebar and the thumbnails do.
    static void draw(const std::shared_ptr<OrvaneViewModel>& viewModel)
    {
        const auto variant = viewModel->primaryVariant();
        const auto alternate = variant ? variant->primaryAlternate() : nullptr;
        if (!alternate)
            return;
        ViewModelEditor host(viewModel);
        std::vector<std::string> warnings;
        const auto layers = OrvaneCore::compile(
            OrvaneCore::SFSymbolCompiler(OrvaneCore::SFSymbolCompiler::defaultStroker()), alternate,
            host.compileTransform(*alternate), host.textOutliner(), warnings);
        (void)CompiledSymbolImage::image(layers, {}, OrvaneCore::RGBAColor::white, std::nullopt, 64, 8);
    }

    // Asked nothing, it chooses no file.
    platform::HeadlessFilePanelPresenter panels;
    platform::HeadlessAlertPresenter alerts;
    platform::DocumentController controller {[this] { return makeDocument(); }, defaults, alerts, panels};
};

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The child: does what ORVANE_HOSTILE_READ asks of the file ORVANE_HOSTILE_INPUT, then draws what it
// made, and reports the refusal, or "drawn".
TEST_F(HostileContentTest, DISABLED_ReadInAChild)
{
    if (!OrvaneTestSupport::isChildTestRun())
        GTEST_SKIP() << "run by ContentPastTheBudgetIsRefusedBeforeItIsDrawn";
    const std::string read = OrvaneTestSupport::childVariable("ORVANE_HOSTILE_READ");
    const std::filesystem::path input = OrvaneTestSupport::childVariable("ORVANE_HOSTILE_INPUT");
    const auto bytes = platform::dataFromString(fileText(input));
    OrvaneTestSupport::markChildStart();
    std::string refusal;
    std::shared_ptr<OrvaneViewModel> made;
    if (read == "open") {
        if (auto* opened = static_cast<OrvaneDocument*>(controller.openDocument(input))) {
            opened->ensureViewModel();
            made = static_cast<ViewModelEditor&>(*opened->editor()).viewModel();
        }
        if (!made && !alerts.presented().empty())
            refusal = alerts.presented().back().messageText + " " + alerts.presented().back().informativeText;
    } else {
        auto& document = newDocument();
        auto& viewModel = viewModelOf(document);
        const platform::Cancellable observer
            = viewModel.warningsRaised().connect([&](const std::vector<OrvaneWarning>& list) {
                  for (const auto& warning : list)
                      refusal += warning.title + ": " + warning.detail;
              });
        queue->async([&] {
            if (read == "import") {
                const auto imported = ForeignImport(viewModel).importSVGFiles(
                    {{input.filename().string(), bytes}}, PastePlacement::inPlace(), false, {});
                if (!imported)
                    refusal = imported.error().description();
            } else {
                (void)ClipboardCommands(viewModel).makeItemsFromNative(
                    bytes, {}, PastePlacement::inPlace(), {}, *viewModel.engine());
            }
        });
        queue->runUntilIdle();
        made = static_cast<ViewModelEditor&>(*document.editor()).viewModel();
    }
    if (made)
        draw(made);
    OrvaneTestSupport::reportToParent(refusal.empty() ? "drawn" : refusal);
}

TEST_F(HostileContentTest, ContentPastTheBudgetIsRefusedBeforeItIsDrawn)
{
    const auto svg = folder / "long text.svg";
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'><text x='10' y='50'>"
                       << std::string(100'000, 'W') << "</text></svg>";
    const auto clipboard = folder / "clipboard.data";
    {
        auto model = OrvaneCore::OrvaneModelController::create();
        const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*model, "copied");
        const auto shape = model->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
            made.setGeometry(longText());
            made.setParentLayer(skeleton.layer);
        });
        const auto data = ClipboardCommands::nativeDataOfModels({shape});
        ASSERT_TRUE(data);
        std::ofstream(clipboard, std::ios::binary)
            .write(reinterpret_cast<const char*>(data->data()), static_cast<std::streamsize>(data->size()));
    }
    // Drawn, each text costs about 550 MB here and gigabytes in the editor. The subpaths' document
    // is read whole before it is counted: its 7 MB of JSON cost about 100 MB to read and decode.
    struct Case {
        const char* read;
        std::filesystem::path input;
        const char* reason;
        long mostKiB;
    };
    const Case cases[] = {
        {"import", svg, "its text has 100,000 characters, more than the 10,000 a document may hold",
            64L << 10},
        {"open", writeLongText(folder / "Long Text.orv"),
            "its text has 100,000 characters, more than the 10,000 a document may hold", 64L << 10},
        {"open", writeManySubpaths(folder / "Subpaths.orv"),
            "its outlines have 100,000 subpaths, more than the 20,000 a document may hold", 192L << 10},
        {"paste", clipboard, "its text has 100,000 characters, more than the 10,000 a document may hold",
            64L << 10},
    };
    for (const auto& test : cases) {
        const auto run = OrvaneTestSupport::runTestInChild("HostileContentTest.DISABLED_ReadInAChild",
            {{"ORVANE_HOSTILE_READ", test.read}, {"ORVANE_HOSTILE_INPUT", test.input.string()}}, 2L << 20);
        ASSERT_TRUE(run.reported) << test.read << ' ' << test.input
                                  << (run.stoppedAtCeiling ? ": stopped at 2 GB" : "");
        EXPECT_NE(run.answer.find(test.reason), std::string::npos)
            << test.read << ' ' << test.input << ": " << run.answer;
        EXPECT_LT(run.growthKiB(), test.mostKiB) << test.read << ' ' << test.input;
    }
}

} // namespace
