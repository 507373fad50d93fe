/*
 * Drives whole documents through creation, saving, loading and reverting, with the manual queue
 * and the recording window in place of the real ones. A document is made bare and gets its view
 * model or window by a separate call, and several tests depend on what happens before and after
 * that call. Packages are taken with packageForSaving, sometimes altered in their JSON, and read
 * back into the same or another document. The checks then look at the model, the edited mark, the
 * undo stack and what the window was shown.
 */
#include "OrvaneAppKit/Document/SymbolFileNames.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Document/tests/DocumentTestFixture.h"
#include "OrvaneAppKit/ViewModel/CanvasPresentation.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Alert.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentController.h"
#include "platform/ui/DocumentError.h"

#include <nlohmann/json.hpp>

using namespace OrvaneAppKit;
using OrvaneAppKitTests::DocumentTestFixture;

namespace {

class OrvaneDocumentTest : public DocumentTestFixture { };

// Answers each request at once with no path, so anything that had to ask for a file would end
// without one. The tests here pass their paths explicitly.
class NoPanels : public platform::FilePanelPresenter {
public:
    void chooseDocumentToOpen(Completion completion) override { completion(std::nullopt); }
    void chooseSaveLocation(const std::string&, const void*, Completion completion) override
    {
        completion(std::nullopt);
    }
};

// The package with its data.json changed by the edit.
platform::FileWrapper edited(
    const platform::FileWrapper& package, const std::function<void(nlohmann::json&)>& edit)
{
    // The change is made to a copy because callers use the source again: the failed revert test
    // derives two damaged packages from `good` and still reads `good` itself at the end.
    auto copy = package;
    auto json = nlohmann::json::parse(platform::stringView(*copy.child("data.json")->regularFileContents()));
    edit(json);
    copy.setChild("data.json", platform::FileWrapper::regularFile(platform::dataFromString(json.dump())));
    return copy;
}

std::string symbolName(const OrvaneDocument& document)
{
    return document.modelController()->document()->symbolName();
}

} // namespace

TEST_F(OrvaneDocumentTest, NewDocumentHasItsInitialContentAndIsUnedited)
{
    // Set before the document is made, so that its initial content can pick it up. The stored 2 is
    // expected back below as the palette mode.
    defaults.set("ORVDocDefaultRenderMode", 2);
    auto document = makeDocument();
    document->makeWindowControllers();
    const auto& model = *document->modelController();
    EXPECT_EQ(model.variants()->count(), 1u);
    EXPECT_EQ(model.alternates()->count(), 1u);
    ASSERT_EQ(model.layers()->count(), 1u);
    EXPECT_EQ(model.layers()->all().front()->name(), "Layer 1");
    EXPECT_EQ(symbolName(*document), "untitled");
    const auto stored = model.documentIfLoaded()->presentation();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->renderMode, OrvaneCore::RenderMode::palette);
    EXPECT_EQ(document->editor()->presentation(), *stored);
    // Filling in the initial content is no edit by the user, so it may leave neither the edited
    // mark nor a step to undo.
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_FALSE(document->undoManager().canUndo());
    EXPECT_EQ(window->presented, 1);
}

TEST_F(OrvaneDocumentTest, PresentationChangesAreSavedAndMarkEditedButNeverUndo)
{
    auto document = makeDocument();
    auto& editor = document->ensureViewModel();
    auto presentation = editor.presentation();
    presentation.weight = OrvaneCore::Weight::black;
    editor.assignPresentation(presentation);
    // The test sends the change signal itself after the assignment; the edited mark and the stored
    // weight are checked only after both.
    editor.presentationDidChange().send();
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(document->modelController()->document()->presentation()->weight, OrvaneCore::Weight::black);
    EXPECT_FALSE(document->undoManager().canUndo());
}

TEST_F(OrvaneDocumentTest, SavingNamesAnUntitledSymbolAfterItsFileOnly)
{
    platform::HeadlessAlertPresenter alerts;
    NoPanels panels;
    platform::DocumentController controller([this] { return makeDocument(); }, defaults, alerts, panels);
    auto& document = static_cast<OrvaneDocument&>(controller.newDocument());
    document.ensureViewModel();

    // A copy elsewhere or an autosave does not rename.
    ASSERT_TRUE(controller.saveCopy(document, folder / "Copy.orv"));
    EXPECT_EQ(symbolName(document), "untitled");
    // Called directly, with no file written, so that the autosave operation alone is tested.
    document.willSave(folder / "Auto.orv", platform::Document::SaveOperation::autosave);
    EXPECT_EQ(symbolName(document), "untitled");

    const auto file = folder / "Arrow Up-Right 2.orv";
    ASSERT_TRUE(controller.saveDocument(document, file, platform::DocumentContainer::Format::singleFile,
        platform::Document::SaveOperation::saveAs));
    // The extension goes, capitals become small letters, and the spaces and the hyphen become
    // dots: "Arrow Up-Right 2.orv" gives "arrow.up.right.2".
    EXPECT_EQ(symbolName(document), "arrow.up.right.2");
    EXPECT_FALSE(document.isDocumentEdited());
    // The name was in place before the package was written.
    auto reread = OrvaneCore::OrvaneModelController::create();
    // Reads the file into a fresh controller, so the check covers what was written and not the
    // model still in memory.
    ASSERT_TRUE(reread->read(platform::DocumentContainer::read(file).package));
    EXPECT_EQ(reread->document()->symbolName(), "arrow.up.right.2");

    // A named symbol keeps its name.
    ASSERT_TRUE(controller.saveDocument(document, folder / "Other.orv",
        platform::DocumentContainer::Format::singleFile, platform::Document::SaveOperation::saveAs));
    // Taken from the file again, the name would now be "other".
    EXPECT_EQ(symbolName(document), "arrow.up.right.2");
}

TEST(SymbolFileNamesTest, SanitisedNamesAndSafeFileNames)
{
    EXPECT_EQ(sanitisedSymbolName("/tmp/Arrow Up-Right 2.orv"), "arrow.up.right.2");
    // Separators at either end are dropped and leave no dots behind.
    EXPECT_EQ(sanitisedSymbolName("--Star--.orv"), "star");
    // When no usable character remains the result is no name at all, not an empty one.
    EXPECT_EQ(sanitisedSymbolName("!!!.orv"), std::nullopt);
    for (const auto* unsafe : {"", ".", "..", "a/b", "../x.svg"})
        EXPECT_FALSE(isSafeFileName(unsafe)) << unsafe;
    EXPECT_TRUE(isSafeFileName("star.fill.svg"));
    // Leading dots alone do not make a name unsafe; only "." and ".." as whole names do, besides
    // an empty name or one with a slash.
    EXPECT_TRUE(isSafeFileName("...svg"));
}

TEST_F(OrvaneDocumentTest, LoadWarningsWaitForTheWindowAndARevertShowsThemAtOnce)
{
    auto source = makeDocument();
    OrvaneCore::SampleSymbol::populate(*source->modelController(), "star");
    // An empty list under an unknown type is enough to raise one warning, while the rest of the
    // package still loads and the symbol is still called "star".
    const auto withUnknownType = edited(source->packageForSaving(),
        [](nlohmann::json& json) { json["objects"]["GadgetModel"] = nlohmann::json::array(); });

    auto document = makeDocument();
    document->readFromPackage(withUnknownType);
    ASSERT_EQ(document->pendingLoadWarnings().size(), 1u);
    EXPECT_EQ(document->pendingLoadWarnings()[0].title, "Some document data couldn\u2019t be read");
    // No window has been made yet, so the warning is held in the pending list.
    // makeWindowControllers hands it over and empties that list.
    EXPECT_TRUE(window->shown.empty());
    document->makeWindowControllers();
    EXPECT_EQ(window->shown.size(), 1u);
    EXPECT_TRUE(document->pendingLoadWarnings().empty());
    EXPECT_EQ(symbolName(*document), "star");
    EXPECT_FALSE(document->isDocumentEdited());

    // The window appends to its list, so without this the count after the revert would be two.
    window->shown.clear();
    int rebuilds = 0;
    auto observer = document->editor()->modelDidChange().connect([&] { ++rebuilds; });
    document->readFromPackage(withUnknownType);
    EXPECT_EQ(window->shown.size(), 1u);
    // At least one, because the test does not fix how many notices a revert sends.
    EXPECT_GE(rebuilds, 1);
}

TEST_F(OrvaneDocumentTest, AFailedRevertLeavesTheDocumentAsItWas)
{
    auto document = makeDocument();
    OrvaneCore::SampleSymbol::populate(*document->modelController(), "star");
    document->makeWindowControllers();
    const auto good = document->packageForSaving();
    // Changed after `good` was taken, so the package says "star" and the model says "edited". The
    // name therefore tells whether a failed read has replaced anything.
    document->modelController()->document()->setSymbolName("edited");
    const auto shapes = document->modelController()->shapes()->count();

    // Three ways to fail: a version number too high, a list of objects replaced by a number, and a
    // package with no data.json at all.
    const struct {
        platform::FileWrapper package;
        std::string expected;
    } cases[] = {
        {edited(good, [](nlohmann::json& json) { json["version"] = 99; }), "newer version"},
        {edited(good, [](nlohmann::json& json) { json["objects"]["ShapeModel"] = 7; }), "damaged"},
        {platform::FileWrapper::directory(), "missing its data"},
    };
    for (const auto& entry : cases) {
        try {
            document->readFromPackage(entry.package);
            // Reached only when the read did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "read " << entry.expected;
        } catch (const platform::DocumentError& error) {
            EXPECT_NE(error.cause().find(entry.expected), std::string::npos) << error.cause();
        }
        EXPECT_EQ(symbolName(*document), "edited");
        EXPECT_EQ(document->modelController()->shapes()->count(), shapes);
        // A read that throws must not leave the view model inside a mutation.
        EXPECT_FALSE(static_cast<ViewModelEditor*>(document->editor().get())->viewModel()->isMutating());
    }
    // After three failures the same document must still accept a good package.
    document->readFromPackage(good);
    EXPECT_EQ(symbolName(*document), "star");
}

TEST_F(OrvaneDocumentTest, AnEmptyPackageGetsTheInitialContentUnedited)
{
    auto empty = makeDocument();
    // Taken before ensureViewModel or makeWindowControllers has run on this document, so it is
    // saved without the initial content those calls bring.
    const auto package = empty->packageForSaving();
    auto document = makeDocument();
    document->readFromPackage(package);
    document->makeWindowControllers();
    EXPECT_EQ(document->modelController()->variants()->count(), 1u);
    EXPECT_FALSE(document->isDocumentEdited());
}
