/*
 * Checks the decisions behind a document window as plain functions: most tests build a small state
 * or a few rectangles, call one function and compare what comes back, with no window shown. The
 * menu tests go through one helper, fill in an editor state step by step and ask again after each
 * change, so the order of statements within a test matters. The drop tests write real files into a
 * temporary folder and read the result from a recording target. The geometry tests rely on numbers
 * chosen so that a single rule decides each case.
 */
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKitWidgets/DocumentWindow/CanvasDropImport.h"
#include "OrvaneAppKitWidgets/DocumentWindow/MainToolbarLayout.h"
#include "OrvaneAppKitWidgets/DocumentWindow/MenuValidation.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"
#include "OrvaneAppKitWidgets/DocumentWindow/PresentationSegments.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ReadoutTexts.h"
#include "OrvaneAppKitWidgets/Inspector/SideDrawerGeometry.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKitWidgets;
using platform::Rect;

// The digits run on through three controls: 1 to 3 for weight, 4 to 7 for render mode, then 8, 9
// and 0 for size. A segment added to an earlier control would shift the digits of those after it,
// which is why the full lists are compared.
TEST(PresentationSegments, TooltipsNameTheDigitKeysAndTheLastSizeIsZero)
{
    const auto tips = [](PresentationControl control) {
        std::vector<std::string> made;
        for (const auto& segment : presentationSegments(control))
            made.push_back(segment.toolTip);
        return made;
    };
    EXPECT_EQ(tips(PresentationControl::weight),
        (std::vector<std::string> {"Ultralight (1)", "Regular (2)", "Black (3)"}));
    EXPECT_EQ(tips(PresentationControl::renderMode),
        (std::vector<std::string> {"Monochrome (4)", "Hierarchical (5)", "Palette (6)", "Multicolor (7)"}));
    EXPECT_EQ(
        tips(PresentationControl::size), (std::vector<std::string> {"Small (8)", "Medium (9)", "Large (0)"}));
    EXPECT_EQ(presentationSegments(PresentationControl::weight)[2].imageName, "weight.black");
}

// Choosing hands back a changed context or nothing. The context passed in keeps its weight, so the
// size choice further down starts again from the defaults, not from the black one.
TEST(PresentationSegments, ChoosingReplacesOneValueAndIgnoresIndicesOutOfRange)
{
    OrvaneCore::PresentationContext presentation;
    // A default context selects the middle weight, index 1, so choosing index 2 below is a real
    // change.
    EXPECT_EQ(selectedSegment(PresentationControl::weight, presentation), 1);
    const auto black = presentationChoosing(PresentationControl::weight, 2, presentation);
    ASSERT_TRUE(black);
    EXPECT_EQ(black->weight, OrvaneCore::Weight::black);
    EXPECT_EQ(black->renderMode, presentation.renderMode);
    const auto large = presentationChoosing(PresentationControl::size, 2, presentation);
    ASSERT_TRUE(large);
    EXPECT_EQ(selectedSegment(PresentationControl::size, *large), 2);
    // Render mode has four segments, so 4 is the first index past the end; -1 tests the other
    // side.
    EXPECT_FALSE(presentationChoosing(PresentationControl::renderMode, 4, presentation));
    EXPECT_FALSE(presentationChoosing(PresentationControl::weight, -1, presentation));
}

// Puts the action first and lets the payload be left out, for commands whose answer needs no tag
// or layer.
MenuItemValidation check(std::string_view action, const EditorCommandState& state, MenuItemPayload item = {})
{
    return validateMenuAction(action, item, state);
}

// An action the validation does not know stays enabled, so a new command works before a rule is
// written for it. The default result therefore has to mean enabled.
TEST(MenuValidation, UnknownAndEmptyActionsAreEnabled)
{
    const EditorCommandState state;
    EXPECT_EQ(check("", state), MenuItemValidation {});
    EXPECT_EQ(check("someLaterCommand:", state), MenuItemValidation {});
}

// The plural starts at two. At zero the item is disabled but still needs a title, and takes the
// singular.
TEST(MenuValidation, LockAndHideTitlesFollowTheCount)
{
    struct Case {
        std::int64_t count;
        bool enabled;
        const char* lock;
        const char* hide;
    };
    for (const Case& c : {Case {0, false, "Lock Object", "Hide Object"},
             Case {1, true, "Lock Object", "Hide Object"}, Case {2, true, "Lock Objects", "Hide Objects"}}) {
        // A fresh state for each case, with both counts set alike, so lock and hide are tested
        // side by side without one case leaking into the next.
        EditorCommandState state;
        state.lockableSelectionCount = c.count;
        state.hideableSelectionCount = c.count;
        const auto lock = check("lockSelection:", state);
        const auto hide = check("hideSelection:", state);
        EXPECT_EQ(lock.enabled, c.enabled) << c.count;
        EXPECT_EQ(lock.title, c.lock) << c.count;
        EXPECT_EQ(hide.enabled, c.enabled) << c.count;
        EXPECT_EQ(hide.title, c.hide) << c.count;
    }
}

// Runs the same commands before and after text editing starts. The first loop proves that the
// state enables all of them, so in the second loop the text flags alone can be the cause of a
// refusal.
TEST(MenuValidation, EditedTextDisablesTheCanvasCommandsAndDrivesTheClipboard)
{
    EditorCommandState state;
    state.canCopyToClipboard = true;
    state.canAddItems = true;
    state.pasteAvailability = PasteAvailability::native;
    state.canTransformAgain = true;
    state.selectableItemsInScope = 3;
    state.canDeleteSelection = true;
    state.canDeselectAll = true;
    const std::vector<std::string> canvasOnly {"pasteInPlace:", "pasteInFront:", "pasteBehind:",
        "duplicateSelection:", "transformAgain:", "selectAll:", "delete:", "deselectAll:"};
    for (const auto& action : canvasOnly)
        EXPECT_TRUE(check(action, state).enabled) << action;

    // The canvas permissions set above stay true. From here the answers have to come from the
    // edited text, whatever the canvas would allow.
    state.textEditingOnCanvas = true;
    state.textInputActive = true;
    for (const auto& action : canvasOnly)
        EXPECT_FALSE(check(action, state).enabled) << action;
    // Copying from the canvas is still permitted in this state, yet the item is off because the
    // selected text has length zero. Paste is off in the same way: native items are available, but
    // no text is.
    EXPECT_FALSE(check("copy:", state).enabled) << "nothing of the text selected";
    EXPECT_FALSE(check("paste:", state).enabled) << "no text on the pasteboard";
    // These two values stand for separate conditions: the selection length turns on copy and cut,
    // the text on the pasteboard turns on paste.
    state.editedTextSelectionLength = 2;
    state.pasteboardHasText = true;
    EXPECT_TRUE(check("copy:", state).enabled);
    EXPECT_TRUE(check("cut:", state).enabled);
    EXPECT_TRUE(check("paste:", state).enabled);
}

// Foreign content is enough for a plain paste but not for pasting in place. Losing the right to
// add items then turns off plain paste too, although the pasteboard has not changed.
TEST(MenuValidation, ForeignPasteboardsPasteButOnlyNativeItemsPasteInPlace)
{
    EditorCommandState state;
    state.canAddItems = true;
    state.pasteAvailability = PasteAvailability::foreign;
    EXPECT_TRUE(check("paste:", state).enabled);
    EXPECT_FALSE(check("pasteInPlace:", state).enabled);
    state.canAddItems = false;
    EXPECT_FALSE(check("paste:", state).enabled);
}

// The expected triples read enabled, check mark, title. A title of nullopt means that the
// validation sets none.
TEST(MenuValidation, PresentationItemsAreCheckedAndWeightWaitsForThePen)
{
    EditorCommandState state;
    state.presentation.weight = OrvaneCore::Weight::black;
    MenuItemPayload black;
    // The tag is the segment index of the weight control: 2 is black and 1 is regular, so with a
    // black context the first item is checked and the second is not.
    black.tag = 2;
    MenuItemPayload regular;
    regular.tag = 1;
    EXPECT_EQ(check("changeWeight:", state, black), (MenuItemValidation {true, true, std::nullopt}));
    EXPECT_EQ(check("changeWeight:", state, regular), (MenuItemValidation {true, false, std::nullopt}));
    // A running pen session blocks the weight alone; render mode and size can still be changed.
    state.penDrawingInProgress = true;
    EXPECT_FALSE(check("changeWeight:", state, black).enabled);
    EXPECT_TRUE(check("changeRenderMode:", state).enabled);
    EXPECT_TRUE(check("changeSizeMode:", state).enabled);
    // The pen is cleared first, so that text input is the one reason left for all three items to
    // be disabled.
    state.penDrawingInProgress = false;
    state.textInputActive = true;
    for (const char* action : {"changeWeight:", "changeRenderMode:", "changeSizeMode:"})
        EXPECT_FALSE(check(action, state).enabled) << action;
}

// Three commands with three different rules for being enabled: a mode that can be left even when
// it could not be entered, a title that enables its item by being there, and a title that needs a
// separate flag.
TEST(MenuValidation, SkewStaysOnToBeTurnedOffAndDetachAndBreakOutTakeTheirTitles)
{
    EditorCommandState state;
    EXPECT_EQ(check("toggleSkew:", state), (MenuItemValidation {false, false, std::nullopt}));
    state.shearMode = true;
    EXPECT_EQ(check("toggleSkew:", state), (MenuItemValidation {true, true, std::nullopt}))
        << "the selection no longer allows skewing, but the mode must still be left";

    // With no title from the state the item falls back to "Detach" and is disabled. Giving it a
    // title is enough to enable it.
    EXPECT_EQ(check("detachSelectedObject:", state), (MenuItemValidation {false, std::nullopt, "Detach"}));
    state.detachTitle = "Detach Proxy";
    EXPECT_EQ(
        check("detachSelectedObject:", state), (MenuItemValidation {true, std::nullopt, "Detach Proxy"}));

    // Unlike detaching, a title alone changes nothing but the wording here; the item waits for
    // canBreakOutSubpaths.
    state.breakOutSubpathsTitle = "Break Out Subpath";
    EXPECT_EQ(
        check("breakOutSubpaths:", state), (MenuItemValidation {false, std::nullopt, "Break Out Subpath"}));
    state.canBreakOutSubpaths = true;
    EXPECT_TRUE(check("breakOutSubpaths:", state).enabled);
}

// The check mark and the enabled state are decided separately. The mark shows the layer that holds
// the whole selection, and that same layer is disabled as a destination because sending there
// would move nothing.
TEST(MenuValidation, SendToLayerChecksTheLayerHoldingTheWholeSelection)
{
    const KQFile::ModelID top {OrvaneCore::LayerModel::modelType(), platform::UUID::random()};
    const KQFile::ModelID bottom {OrvaneCore::LayerModel::modelType(), platform::UUID::random()};
    // Builds the payload of one layer's menu item; the lock belongs to the item's layer, not to
    // the selection.
    const auto onto = [](const KQFile::ModelID& layer, bool locked) {
        MenuItemPayload item;
        item.layer = layer;
        item.layerLocked = locked;
        return item;
    };
    EditorCommandState state;
    // One entry for each movable object, so two objects on the same layer give two equal entries.
    state.movableModelLayers = {top, top};
    EXPECT_EQ(check("sendSelectionToLayer:", state, onto(top, false)),
        (MenuItemValidation {false, true, std::nullopt}));
    EXPECT_EQ(check("sendSelectionToLayer:", state, onto(bottom, false)),
        (MenuItemValidation {true, false, std::nullopt}));
    EXPECT_EQ(check("sendSelectionToLayer:", state, onto(bottom, true)),
        (MenuItemValidation {false, false, std::nullopt}));
    // A locked layer shows no check mark even when it holds the whole selection, so this result
    // differs from that of the unlocked top layer.
    EXPECT_EQ(check("sendSelectionToLayer:", state, onto(top, true)),
        (MenuItemValidation {false, false, std::nullopt}));
    // One object has no known layer, so the selection is not wholly on top: the mark goes and
    // sending there becomes useful again.
    state.movableModelLayers = {top, std::nullopt};
    EXPECT_EQ(check("sendSelectionToLayer:", state, onto(top, false)),
        (MenuItemValidation {true, false, std::nullopt}));
    // With nothing movable the item must be disabled and unchecked. An empty list must not pass
    // for a selection that lies wholly on this layer.
    state.movableModelLayers.clear();
    EXPECT_EQ(check("sendSelectionToLayer:", state, onto(top, false)),
        (MenuItemValidation {false, false, std::nullopt}));
    EXPECT_EQ(check("sendSelectionToLayer:", state), (MenuItemValidation {false, false, std::nullopt}))
        << "no layer represented";
}

// The mode is stored as always from the start, but its item is disabled until onion skinning is
// on. The toggle itself stays enabled while off, or there would be no way to turn it on.
TEST(MenuValidation, OnionItemsNeedOnionSkinningOn)
{
    EditorCommandState state;
    state.onionMode = OnionSkinMode::always;
    EXPECT_EQ(check("toggleOnionSkin:", state), (MenuItemValidation {true, false, std::nullopt}));
    EXPECT_FALSE(check("onionShowAlways:", state).enabled);
    // Once on, the two mode items act as a pair: the stored mode is checked, the other one is
    // merely available.
    state.onionEnabled = true;
    EXPECT_EQ(check("onionShowAlways:", state), (MenuItemValidation {true, true, std::nullopt}));
    EXPECT_EQ(check("onionShowOnSelection:", state), (MenuItemValidation {true, false, std::nullopt}));
}

// Stands in for the canvas and keeps one line of text for each accepted placement, in order of
// arrival. A refused placement leaves no line, so comparing the list checks the choice of reader,
// the order and the refusals together.
class RecordingDropTarget final : public CanvasDropTarget {
public:
    // Off at first, so placing a library icon fails until a test turns it on.
    bool iconSourceActive = false;
    std::vector<std::string> placed;

    bool placeLibraryIcon(const SymbolLibraryDrop& icon, platform::Point) override
    {
        if (iconSourceActive)
            placed.push_back(std::string("icon ").append(icon.iconIdentifier));
        return iconSourceActive;
    }
    int placeVectorFile(const std::string& svg, platform::Point) override
    {
        // Zero items placed means that the text was no usable vector drawing. This is how a file
        // with the right extension and the wrong content fails here.
        if (svg.find("<svg") == std::string::npos)
            return 0;
        placed.emplace_back("svg");
        return 1;
    }
    bool placeImage(const std::string&, const std::string& name, platform::Point) override
    {
        // The name is recorded as it arrives, which lets a test see that photo.png comes in as
        // "photo", without its extension.
        placed.push_back(std::string("image ").append(name));
        return true;
    }
    int placePDFFile(const std::string&, platform::Point) override
    {
        placed.emplace_back("pdf");
        return 1;
    }
};

// Binary mode keeps bytes such as \r\n unchanged, which the signature tests need. The stream is a
// temporary, so the file is flushed and closed when the statement ends, before an import reads it.
void write(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// One success is enough for the whole drop to count as taken, and files that fail do not stop
// those after them: photo.png comes last and is still placed.
TEST(CanvasDropImport, AMixedDropPlacesVectorsAndImagesAndSkipsTheRest)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    // The capital extension is deliberate: matching must not depend on case.
    write(folder.path() / "mark.SVG", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    write(folder.path() / "photo.png", "not really a png");
    write(folder.path() / "notes.txt", "hello");
    write(folder.path() / "broken.svg", "garbage");
    RecordingDropTarget target;
    EXPECT_TRUE(CanvasDropImport::importFiles({folder.path() / "mark.SVG", folder.path() / "notes.txt",
                                                  folder.path() / "broken.svg", folder.path() / "photo.png"},
        {10, 10}, target));
    EXPECT_EQ(target.placed, (std::vector<std::string> {"svg", "image photo"}));

    // A second target, so that its list shows what the failing drops did and nothing from the
    // first one.
    RecordingDropTarget other;
    EXPECT_FALSE(CanvasDropImport::importFiles(
        {folder.path() / "missing.svg", folder.path() / "missing.png", folder.path() / "notes.txt"}, {0, 0},
        other));
    // The name alone is not a success: the file exists and is called svg, but nothing gets placed
    // from it, so the drop reports false.
    EXPECT_FALSE(CanvasDropImport::importFiles({folder.path() / "broken.svg"}, {0, 0}, other));
    EXPECT_TRUE(other.placed.empty());
}

// All three names mislead. The expected list follows the content: PDF bytes in an svg file are
// placed as a PDF, SVG text in a pdf file as a vector, and PNG bytes in an svg file as an image.
TEST(CanvasDropImport, WhatADroppedFileHoldsChoosesItsReaderWhateverItIsCalled)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    write(folder.path() / "drawing.svg", "%PDF-1.4\n");
    write(folder.path() / "artwork.pdf", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    write(folder.path() / "picture.svg", std::string("\x89PNG\r\n\x1a\n", 8));
    RecordingDropTarget target;
    EXPECT_TRUE(CanvasDropImport::importFiles(
        {folder.path() / "drawing.svg", folder.path() / "artwork.pdf", folder.path() / "picture.svg"}, {0, 0},
        target));
    EXPECT_EQ(target.placed, (std::vector<std::string> {"pdf", "svg", "image picture"}));
    // The PDF test looks at the bytes as well, so it says yes to the file named svg and no to the
    // one named pdf.
    EXPECT_TRUE(CanvasDropImport::isPDFFile(folder.path() / "drawing.svg"));
    EXPECT_FALSE(CanvasDropImport::isPDFFile(folder.path() / "artwork.pdf"));
}

// Nothing is created under /d, so these answers rest on the file names. One suitable file makes
// the whole drag acceptable, in any mix of capitals, while an empty drag is refused.
TEST(CanvasDropImport, ADragIsRefusedAsItEntersUnlessAFileCanBePlacedOrOpened)
{
    struct Case {
        std::vector<std::filesystem::path> files;
        bool accepted;
    };
    const Case cases[] = {
        {{"/d/notes.txt"}, false},
        {{"/d/notes.txt", "/d/archive.zip"}, false},
        {{}, false},
        {{"/d/notes.txt", "/d/mark.Svg"}, true},
        {{"/d/photo.JPEG"}, true},
        {{"/d/Icons.orv"}, true},
        {{"/d/art.PDF"}, true},
    };
    for (const auto& each : cases)
        EXPECT_EQ(CanvasDropImport::canDropAny(each.files), each.accepted)
            << (each.files.empty() ? "nothing" : each.files.back().string());
    // A document is opened, not placed as content.
    OrvaneTestSupport::TemporaryDirectory folder;
    // The content begins like a zip archive, as a saved document does, so the refusal below
    // concerns a document and not an unreadable file.
    write(
        folder.path() / "Icons.orv", std::string("PK\x03\x04", 4) + "mimetypeapplication/x-orvane-document");
    RecordingDropTarget target;
    // Being accepted as a drag does not mean being placed: the same kind of file passes canDropAny
    // above and yet gives false here. Callers have to recognise documents separately, with
    // isDocumentFile.
    EXPECT_FALSE(CanvasDropImport::importFiles({folder.path() / "Icons.orv"}, {0, 0}, target));
    EXPECT_TRUE(CanvasDropImport::isDocumentFile(folder.path() / "Icons.ORV"));
}

// The result repeats what the target answered, and a drop that carries no icon is refused even
// with an active source. Of the three attempts one leaves an entry.
TEST(CanvasDropImport, ALibraryIconIsTakenOnlyWhenItWasPlaced)
{
    RecordingDropTarget target;
    const SymbolLibraryDrop icon {"star.fill", "Star"};
    EXPECT_FALSE(CanvasDropImport::dropLibraryIcon(icon, {0, 0}, target)) << "no active icon source";
    target.iconSourceActive = true;
    EXPECT_TRUE(CanvasDropImport::dropLibraryIcon(icon, {0, 0}, target));
    EXPECT_FALSE(CanvasDropImport::dropLibraryIcon(std::nullopt, {0, 0}, target));
    EXPECT_EQ(target.placed, (std::vector<std::string> {"icon star.fill"}));
}

// Zoom is the first number divided by the second: 12.5 / 5 = 2.5, shown as 250%.
TEST(ReadoutTexts, PercentagesRoundHalvesAwayAndClamp)
{
    EXPECT_EQ(ReadoutTexts::zoomPercent(5.0, 5.0), "100%");
    EXPECT_EQ(ReadoutTexts::zoomPercent(12.5, 5.0), "250%");
    // 0.625 / 5 is exactly 0.125, so 12.5 percent is a true half with no binary rounding error. It
    // has to become 13; rounding halves to even would give 12.
    EXPECT_EQ(ReadoutTexts::zoomPercent(0.625, 5.0), "13%");
    EXPECT_EQ(ReadoutTexts::progressPercent(0.125), "13%");
    // Progress is held between 0 and 1 before it is shown, so 1.7 reads 100% and -0.2 reads 0%.
    EXPECT_EQ(ReadoutTexts::progressPercent(1.7), "100%");
    EXPECT_EQ(ReadoutTexts::progressPercent(-0.2), "0%");
    EXPECT_EQ(ReadoutTexts::clampedFraction(0.125), 0.125);
}

// No warnings give no tooltip at all. A single one is named by its title, leaving out the
// explanation "why"; from two on, the count replaces the names.
TEST(ReadoutTexts, CompatibilityTooltipNamesOneWarningOrCountsThem)
{
    EXPECT_FALSE(ReadoutTexts::compatibilityToolTip({}));
    EXPECT_EQ(
        ReadoutTexts::compatibilityToolTip({{"Raster image", "why"}}), "Raster image — click for details");
    EXPECT_EQ(ReadoutTexts::compatibilityToolTip({{"a", ""}, {"b", ""}, {"c", ""}}),
        "3 warnings — click for details");
}

// One more item is allowed than is shown by default, 13 against 12. The positions 2 and 11 fix the
// order, 11 being the last, so inserting a default item means updating these numbers.
TEST(MainToolbarLayout, DefaultAndAllowedItemsAndStaleIdentifiers)
{
    EXPECT_EQ(MainToolbarLayout::defaultItemIdentifiers().size(), 12U);
    EXPECT_EQ(MainToolbarLayout::allowedItemIdentifiers().size(), 13U);
    EXPECT_EQ(MainToolbarLayout::defaultItemIdentifiers()[2], "orv.weight");
    EXPECT_EQ(MainToolbarLayout::defaultItemIdentifiers()[11], "orv.inspector");
    EXPECT_EQ(MainToolbarLayout::label("orv.animation"), "Animation Preview");
    // An identifier the layout does not know gives no label, so a caller can tell it from a real
    // item and drop it.
    EXPECT_FALSE(MainToolbarLayout::label("orv.oldPalette"));
    EXPECT_TRUE(MainToolbarLayout::isCentred("orv.size"));
    EXPECT_FALSE(MainToolbarLayout::isCentred("orv.onion"));
}

// The first argument stands for text input, the second for a drawing pen. Text input wins when
// both are true; the pen session gets undo only when no text field has it.
TEST(WindowUndoTarget, TextFieldsKeepTheDocumentsHistoryEvenWhileThePenDraws)
{
    using Target = OrvaneWindowController::UndoTarget;
    EXPECT_EQ(OrvaneWindowController::undoTarget(true, true), Target::document);
    EXPECT_EQ(OrvaneWindowController::undoTarget(false, true), Target::penSession);
    EXPECT_EQ(OrvaneWindowController::undoTarget(false, false), Target::document);
}

// The preferred side is taken when it has the room, then the other side, and when neither has it,
// the side with more space.
TEST(SideDrawerGeometry, OpensOnTheSideWithRoomAndTheRoomierSideWins)
{
    SideDrawerGeometry drawer;
    drawer.preferredEdge = SideDrawerGeometry::Edge::maxX;
    const Rect screen = Rect::make(0, 0, 1440, 900);
    using Edge = SideDrawerGeometry::Edge;
    // Room needed: 220 content + 6 border.
    EXPECT_EQ(drawer.resolvedEdge(Rect::make(300, 100, 800, 600), screen, 220), Edge::maxX);
    EXPECT_EQ(drawer.resolvedEdge(Rect::make(640, 100, 800, 600), screen, 220), Edge::minX) << "flush right";
    // The window spans 100 to 1390: 100 are free on the left and 50 on the right. Neither reaches
    // 226, so the larger one wins. The next case mirrors this with 50 and 100.
    EXPECT_EQ(drawer.resolvedEdge(Rect::make(100, 100, 1290, 600), screen, 220), Edge::minX)
        << "left roomier";
    EXPECT_EQ(drawer.resolvedEdge(Rect::make(50, 100, 1290, 600), screen, 220), Edge::maxX)
        << "right roomier";
    // The window spans 70 to 1370, leaving 70 on both sides, so the preferred edge decides. It
    // also decides below, where there is no parent to measure.
    EXPECT_EQ(drawer.resolvedEdge(Rect::make(70, 100, 1300, 600), screen, 220), Edge::maxX) << "a tie";
    EXPECT_EQ(drawer.resolvedEdge(std::nullopt, screen, 220), Edge::maxX);
}

// The parent spans 100 to 900 across and 100 to 700 down, and the drawer is inset by 12 at top and
// bottom: y is 112 and the height 600 - 24 = 576.
TEST(SideDrawerGeometry, FramesAndDraggingBelowTheMinimumSlidesUnder)
{
    SideDrawerGeometry drawer;
    const Rect parent = Rect::make(100, 100, 800, 600);
    using Edge = SideDrawerGeometry::Edge;
    // Chrome 232 wide, window 236; open sticks out by 226.
    EXPECT_EQ(drawer.openFrame(parent, Edge::maxX, 220), Rect::make(894, 112, 236, 576));
    // Closing slides the same frame back by 226, from 894 to 668, so the chrome then ends flush
    // with the parent's edge at 900.
    EXPECT_EQ(drawer.closedFrame(parent, Edge::maxX, 220), Rect::make(668, 112, 236, 576));
    // Mirrored, the extra 4 lie on the left: the chrome starts at 100 - 226 = -126 and the window
    // at -130.
    EXPECT_EQ(drawer.openFrame(parent, Edge::minX, 220), Rect::make(-130, 112, 236, 576));
    EXPECT_EQ(drawer.openFrame(std::nullopt, Edge::maxX, 220), Rect::make(0, 0, 0, 0));

    // The pointer is 1000 past the edge. Less the border of 6 that would be 994 of content, above
    // the limit of 600.
    const auto wide = drawer.drag(parent, Edge::maxX, 900 + 1000);
    EXPECT_EQ(wide.contentWidth, 600) << "held at the maximum";
    // The pointer is 100 past the edge, leaving 94 for content, below the minimum of 150. The
    // drawer keeps its smallest chrome, 150 + 12 = 162, and shows 100 of it instead of shrinking
    // further.
    const auto narrow = drawer.drag(parent, Edge::maxX, 900 + 100);
    EXPECT_FALSE(narrow.contentWidth) << "below the minimum: released there, the drawer closes";
    EXPECT_EQ(narrow.frame, drawer.windowFrame(parent, Edge::maxX, 162, 100));
    const auto inside = drawer.drag(parent, Edge::maxX, 850);
    EXPECT_EQ(inside.frame, drawer.windowFrame(parent, Edge::maxX, 162, 0)) << "never revealed below zero";
    // On the left, distance is measured the other way: the pointer is 206 outside the edge at 100,
    // and 206 - 6 = 200.
    const auto left = drawer.drag(parent, Edge::minX, 100 - 206);
    EXPECT_EQ(left.contentWidth, 200);
    EXPECT_EQ(drawer.clampedContentWidth(90), 150);
}

} // namespace

#include "OrvaneAppKitWidgets/DocumentWindow/SimplifyEventRouting.h"

namespace {

using OrvaneAppKitWidgets::SimplifyEventRouting;

// The outcome's two flags say whether the session ends and whether the event is swallowed. A press
// in the document content does the first without the second, so the click still reaches what was
// clicked.
TEST(SimplifyEventRouting, PressesOutsideEndTheSessionAndEscapeInThePopoverIsSwallowed)
{
    using Kind = SimplifyEventRouting::EventKind;
    using Place = SimplifyEventRouting::Place;
    using Outcome = SimplifyEventRouting::Outcome;
    struct Case {
        Kind kind;
        Place place;
        int key;
        Outcome outcome;
    };
    for (const Case& c : {Case {Kind::mouseDown, Place::popover, 0, {false, false}},
             Case {Kind::mouseDown, Place::ownedByPopover, 0, {false, false}},
             Case {Kind::mouseDown, Place::documentChrome, 0, {false, false}},
             Case {Kind::mouseDown, Place::documentContent, 0, {true, false}},
             Case {Kind::mouseDown, Place::noWindow, 0, {true, false}},
             Case {Kind::keyDown, Place::popover, 53, {true, true}},
             Case {Kind::keyDown, Place::noWindow, 53, {true, true}},
             Case {Kind::keyDown, Place::documentContent, 53, {false, false}},
             Case {Kind::keyDown, Place::popover, 36, {false, false}}}) {
        EXPECT_EQ(SimplifyEventRouting::route(true, c.kind, c.place, c.key), c.outcome)
            << static_cast<int>(c.kind) << " " << static_cast<int>(c.place) << " " << c.key;
    }
    // With no session running, the press that would end one has no effect.
    EXPECT_EQ(SimplifyEventRouting::route(false, Kind::mouseDown, Place::documentContent), Outcome {});
}

// Zero takes the plural here, unlike the lock and hide titles.
TEST(SimplifyEventRouting, ReadoutCountsNodes)
{
    EXPECT_EQ(SimplifyEventRouting::readout(1), "1 node");
    EXPECT_EQ(SimplifyEventRouting::readout(0), "0 nodes");
    EXPECT_EQ(SimplifyEventRouting::readout(12), "12 nodes");
}

} // namespace

#include "OrvaneAppKitWidgets/DocumentWindow/GuideAnchor.h"

namespace {

// The anchor lies on the guide in one direction and in the middle of the visible area in the
// other. That middle is (100, 50), so a vertical guide at 42 gives (42, 50) and a horizontal one
// at 30 gives (100, 30).
TEST(GuideAnchor, OpensOnTheGuideInTheMiddleOfWhatIsVisible)
{
    using OrvaneAppKitWidgets::GuideLinePosition;
    using Selection = OrvaneAppKit::CanvasPresentation::GuideSelection;
    const Rect visible = Rect::make(0, 0, 200, 100);
    const Rect bounds = Rect::make(-150, -165, 1200, 400);
    const OrvaneAppKit::CanvasPresentation::CanvasGuides guides {70, 0, 5, 65};
    const auto guide = Selection::userGuide(platform::UUID::random());
    EXPECT_EQ(
        OrvaneAppKitWidgets::guideAnchorPoint(guide, visible, bounds, GuideLinePosition {true, 42}, guides),
        (platform::Point {42, 50}));
    EXPECT_EQ(
        OrvaneAppKitWidgets::guideAnchorPoint(guide, visible, bounds, GuideLinePosition {false, 30}, guides),
        (platform::Point {100, 30}));
    EXPECT_FALSE(OrvaneAppKitWidgets::guideAnchorPoint(guide, visible, bounds, std::nullopt, guides))
        << "no guide item";
    // A margin takes its position from the canvas guides and needs no line position, which is why
    // nullopt is fine here but gives nothing for a user guide.
    EXPECT_EQ(OrvaneAppKitWidgets::guideAnchorPoint(
                  Selection::rightMargin(), visible, bounds, std::nullopt, guides),
        (platform::Point {65, 50}));
    // An infinite area has no usable middle, so the bounds supply it: -165 + 400 / 2 = 35. The
    // empty rectangle below falls back in the same way.
    EXPECT_EQ(OrvaneAppKitWidgets::guideAnchorPoint(
                  Selection::leftMargin(), Rect::infinite(), bounds, std::nullopt, guides),
        (platform::Point {5, 35}))
        << "the canvas when the visible area is unusable";
    EXPECT_EQ(OrvaneAppKitWidgets::guideAnchorPoint(
                  Selection::leftMargin(), Rect::make(0, 0, 0, 0), bounds, std::nullopt, guides),
        (platform::Point {5, 35}));
    EXPECT_FALSE(OrvaneAppKitWidgets::guideAnchorPoint(
        Selection::leftMargin(), visible, bounds, std::nullopt, std::nullopt));
}

} // namespace

#include "OrvaneAppKitWidgets/DocumentWindow/LinkHUDPlacement.h"

namespace {

// A step moves the origin by 10 to the left and 10 further in y until the panel overlaps none of
// the squares. With no squares the starting point is returned as it is.
TEST(LinkHUDPlacement, StepsDiagonallyOffTheHandlesAtMostSixtyTimes)
{
    namespace Placement = OrvaneAppKitWidgets::LinkHUDPlacement;
    const platform::Size size {80, 24};
    EXPECT_EQ(Placement::origin({100, 100}, size, {}), (platform::Point {100, 100}));
    const std::vector<Rect> one {Placement::handleSquare({110, 110})};
    // The square spans 102 to 118: one step still overlaps it, the second clears it below.
    const auto moved = Placement::origin({100, 100}, size, one);
    // After one step the panel covers y 110 to 134 and still meets the square; after two it starts
    // at 120, past 118.
    EXPECT_EQ(moved, (platform::Point {80, 120}));
    EXPECT_FALSE(Rect::make(moved.x, moved.y, size.width, size.height).intersects(one[0]));
    // Leaving this rectangle would take a thousand steps. The cap ends the search at 60 × 10 = 600
    // in both directions, and the last position is returned although it is still covered.
    const std::vector<Rect> everywhere {Rect::make(-10000, -10000, 20000, 20000)};
    EXPECT_EQ(Placement::origin({0, 0}, size, everywhere), (platform::Point {-600, 600}))
        << "gives up after 60 steps";
}

} // namespace
