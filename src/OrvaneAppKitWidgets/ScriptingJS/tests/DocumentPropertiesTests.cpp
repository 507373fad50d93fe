// The document's own properties as scripts reach them: the symbol name, renamed in one step or
// refused, whether it has a window, and the canvas selection read and replaced.

#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"
#include "OrvaneCore/Document/DocumentEnumerations.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "OrvaneCore/Values/RenderMode.h"

namespace OrvaneAppKitScriptingTests {
namespace {

class DocumentPropertiesTest : public ScriptingTest {
protected:
    std::unique_ptr<OrvaneAppKitWidgets::ScriptEngine> engine;

    // The engine is built last because it takes the kernel that the base set-up makes.
    void SetUp() override
    {
        ScriptingTest::SetUp();
        engine = std::make_unique<OrvaneAppKitWidgets::ScriptEngine>(*kernel);
    }
    // Records a test failure when the script fails but still returns, so the caller's comparison
    // runs as well. Statements expected to be refused bypass it and use `engine->evaluate`.
    std::string run(const std::string& source)
    {
        const auto outcome = engine->evaluate(source);
        EXPECT_TRUE(outcome.succeeded) << source << "\n"
                                       << outcome.errorNumber << " " << outcome.errorMessage;
        return outcome.result;
    }
    // Throws `std::bad_cast` if the editor is not a `ViewModelEditor`, because the cast is to a
    // reference.
    OrvaneAppKit::PresentingEngine& canvas()
    {
        return *dynamic_cast<OrvaneAppKit::ViewModelEditor&>(*document->editor()).viewModel()->engine();
    }
    // Keeps the order of the selection, which the tests compare. An item whose backing model is
    // not a `ShapeModel` is left out, so a selected group would not appear here.
    std::vector<std::string> selectedNames()
    {
        std::vector<std::string> names;
        for (const auto& item : canvas().selection().selectedItems())
            if (auto model
                = std::dynamic_pointer_cast<OrvaneCore::ShapeModel>(OrvaneAppKit::backingModel(*item)))
                names.push_back(model->name());
        return names;
    }
};

TEST_F(DocumentPropertiesTest, TheSymbolNameIsRenamedInOneStepOrRefused)
{
    const std::string original = controller->document()->symbolName();
    struct Case {
        const char* name;
        bool accepted;
    };
    // Digits are accepted, as in "icon2.fill". Refused are an upper-case letter, a space, and any
    // empty part between dots: "custom..hand" has one in the middle, ".custom" one at the start,
    // "custom." one at the end, and the empty string is nothing else.
    const Case cases[] = {
        {"custom.hand.raised", true},
        {"icon2.fill", true},
        {"Custom.hand", false},
        {"custom..hand", false},
        {".custom", false},
        {"custom.", false},
        {"", false},
        {"custom hand", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto outcome = engine->evaluate(std::string("document.symbolName = '") + each.name + "'");
        if (each.accepted) {
            EXPECT_TRUE(outcome.succeeded) << outcome.errorMessage;
            EXPECT_EQ(run("document.symbolName"), each.name);
            EXPECT_EQ(undo->undoActionName(), "Rename Symbol");
            // Undoing here serves two ends: nothing left to undo proves that the rename was a
            // single step, and the next case starts from the original name again.
            undo->undo();
            EXPECT_FALSE(undo->canUndo()) << "one step";
        } else {
            // The message quotes the refused name as it was given, so for the empty string the
            // curly quotes stand side by side.
            EXPECT_EQ(outcome.errorNumber, 1016);
            EXPECT_EQ(outcome.errorMessage,
                std::string("\u201C") + each.name
                    + "\u201D isn\u2019t a valid symbol name \u2014 use dot-separated lowercase words like "
                      "\"custom.hand.raised\".");
            EXPECT_FALSE(undo->canUndo());
        }
        // Holds on both branches: after an accepted name because it was undone, after a refused
        // one because nothing was written.
        EXPECT_EQ(controller->document()->symbolName(), original);
    }
    EXPECT_EQ(run("String(document.visible)"), "false") << "the test's document has no window";
}

TEST_F(DocumentPropertiesTest, TheSelectionIsReadAndReplacedAsCanvasItems)
{
    // The stacking order is A, B, C, so a selection read back as C, A cannot have been sorted by
    // it.
    auto a = addRectangle(platform::Rect::make(0, 0, 10, 10), 0);
    auto b = addRectangle(platform::Rect::make(20, 0, 10, 10), 1);
    auto c = addRectangle(platform::Rect::make(40, 0, 10, 10), 2);
    a->setName("A");
    b->setName("B");
    c->setName("C");
    run("var layer = document.variants.item(1).alternates.item(1).layers.item(1);");
    EXPECT_EQ(run("document.selection.length"), "0");

    // The order given is kept in the editor's selection and again when the script reads it back.
    run("document.selection = [layer.canvasItems.named('C'), layer.canvasItems.named('A')];");
    EXPECT_EQ(selectedNames(), (std::vector<std::string> {"C", "A"}));
    EXPECT_EQ(run("document.selection.map(function (item) { return item.name; }).join()"), "C,A");

    // `kept` is taken while B still exists, because looking it up by name after the deletion could
    // not give a reference to it.
    run("var kept = layer.canvasItems.named('B');");
    controller->shapes()->deleteObject(b);
    // The list holds one live item and one deleted item. It is refused as a whole: A is not
    // selected alone, and the earlier C, A remains.
    const auto refused = engine->evaluate("document.selection = [layer.canvasItems.named('A'), kept]");
    EXPECT_EQ(refused.errorNumber, -1728);
    EXPECT_EQ(refused.errorMessage, "Can't get one of those canvas items \u2014 it no longer exists.");
    EXPECT_EQ(selectedNames(), (std::vector<std::string> {"C", "A"})) << "left as it was";

    run("document.selection = [];");
    EXPECT_TRUE(selectedNames().empty());
}

TEST_F(DocumentPropertiesTest, ThePresentationIsViewStateAndTheAnimationDefaultsAreUndoable)
{
    // Color parts are brought into 0 to 65535 and lose their fraction instead of being refused:
    // 70000 becomes 65535, -5 becomes 0, and 100.9 becomes 100, not 101.
    run("document.canvasWeight = Orvane.enums.canvasWeight.black;"
        "document.canvasRenderingMode = Orvane.enums.renderingMode.palette;"
        "document.primaryPaletteColor = [70000, -5, 100.9];");
    EXPECT_EQ(document->editor()->presentation().weight, OrvaneCore::Weight::black);
    EXPECT_EQ(document->editor()->presentation().renderMode, OrvaneCore::RenderMode::palette);
    // The enumeration values are compared with `===`, so reading a property must give the very
    // value that the `Orvane.enums` entry holds, not just something equivalent.
    EXPECT_EQ(run("[document.canvasWeight === Orvane.enums.canvasWeight.black,"
                  " document.canvasRenderingMode === Orvane.enums.renderingMode.palette,"
                  " String(document.primaryPaletteColor)].join()"),
        "true,true,65535,0,100");
    EXPECT_FALSE(undo->canUndo()) << "the presentation is view state";

    // Unlike the presentation above, this is stored in the document model and so records an undo
    // step. One undo brings back `backToFront`, the value it had before.
    run("document.animationOrder = Orvane.enums.animationOrder.frontToBack;");
    EXPECT_EQ(controller->document()->defaultOrder(), OrvaneCore::AnimationOrder::frontToBack);
    ASSERT_TRUE(undo->canUndo());
    undo->undo();
    EXPECT_EQ(controller->document()->defaultOrder(), OrvaneCore::AnimationOrder::backToFront);
    EXPECT_FALSE(undo->canUndo()) << "one step";

    run("document.rotateDirection = Orvane.enums.symbolDirection.anticlockwise;");
    EXPECT_EQ(controller->document()->defaultRotateDirection(), OrvaneCore::SymbolDirection::anticlockwise);
    // The rotate direction stays changed, but its undo step is dropped so that the last check in
    // this test sees only the refused statements.
    forgetUndo();

    // Snapshots of the whole document and of the presentation, taken after the valid changes.
    // Comparing them after the loop catches a refused statement that altered any encoded property,
    // not just the one it named.
    const auto stored = controller->document()->encode();
    const auto presentation = document->editor()->presentation();
    struct Case {
        const char* statement;
        const char* message;
    };
    // The cases differ in what is wrong: a plain number where an enumeration value is needed, a
    // value from another enumeration, a triple with two parts, NaN or Infinity, and `up`, which
    // belongs to the right enumeration but is no direction of rotation. A color part outside the
    // range is clamped, as shown above, but NaN is refused.
    const Case cases[] = {
        {"document.canvasWeight = 5", "Canvas weight must be ultralight, regular, or black."},
        {"document.canvasSize = Orvane.enums.canvasWeight.black", "Unknown canvas size."},
        {"document.monochromeColor = [1, 2]", "A color must be a {red, green, blue} triple (0\u201365535)."},
        {"document.monochromeColor = [NaN, 0, 0]",
            "A color must be a {red, green, blue} triple (0\u201365535)."},
        {"document.shadingValue = NaN", "The shading value must be a number."},
        {"document.rotateDirection = Orvane.enums.symbolDirection.up",
            "Rotate direction must be clockwise or anticlockwise."},
        {"document.wiggleAngle = Infinity", "The wiggle angle must be a finite number."},
        {"document.animationOrder = 0", "Unknown animation order."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.statement);
        const auto outcome = engine->evaluate(each.statement);
        // All the cases share this number, so only the message tells which property refused the
        // value.
        EXPECT_EQ(outcome.errorNumber, -1700);
        EXPECT_EQ(outcome.errorMessage, each.message);
    }
    EXPECT_EQ(controller->document()->encode(), stored);
    EXPECT_EQ(document->editor()->presentation(), presentation);
    EXPECT_FALSE(undo->canUndo());
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
