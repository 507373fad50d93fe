/*
 * Checks what a selection proxy evaluates, when it reads a key again and which keys it then
 * announces. Two measures do the work: the difference in evaluationCount() around an action gives
 * the number of keys read, and a ProxyRecorder shows what observers heard. The usual path is to
 * add shapes, open the document frontmost, select, refresh every key once, and only then attach
 * the recorder or take the count. That first full refresh matters because a key never read before
 * counts as changed and would drown the effect under test. Writes go through the fixture's
 * write(), which wraps each in one user event.
 */
#include "OrvaneAppKit/Inspection/InspectorKeyFault.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "platform/foundation/Signal.h"

#include <set>
#include <utility>
#include <vector>

namespace OrvaneAppKit::Testing {
namespace {

using KQCanvasCore::LayoutChangeReason;
using KQCanvasCore::LayoutContext;
using OrvaneCore::ShapeModel;

// Every key the served facet families name, with what it shows when no document is frontmost.
TEST_F(SelectionProxyTest, ServesEveryKeyOfItsFamiliesWithTheDefaultsWithoutADocument)
{
    // One row pairs a served key with the value it gives while the tracker has no view model. The
    // fixture opens no document until a test calls openFrontmost(), so the proxy is in that state
    // here.
    struct Case {
        const char* key;
        InspectorValue noDocument;
    };
    // "No selection" is a value of its own, distinct from false, zero and empty text, so a row
    // must name exactly the kind of emptiness its key serves.
    const auto noSelection = InspectorValue::noSelection();
    // In this table the keys ending in Enabled rest at false and those ending in Hidden at true,
    // so a pane without a document is disabled and collapsed. A few value keys do not use "no
    // selection": dash ratios give 1.0, and wavePhase, textAlignment and dashCapStyle give -1. A
    // new facet needs a row here, or the loop over allKeys() below fails.
    const Case cases[] {
        {"documentLoaded", false},
        {"symbolName", noSelection},
        {"leftMarginValue", noSelection},
        {"rightMarginValue", noSelection},
        {"marginsVariationState", noSelection},
        {"marginsWeightNote", noSelection},
        {"marginsWeightNoteHidden", true},
        {"syncedAssetCatalogPath", "None"},
        {"syncedAssetCatalogButtonsHidden", true},
        {"previewWeight", noSelection},
        {"previewSize", noSelection},
        {"previewMode", noSelection},
        {"previewMonochromeColour", noSelection},
        {"previewHierarchicalColour", noSelection},
        {"previewMulticolourColour", noSelection},
        {"previewPalettePrimary", noSelection},
        {"previewPaletteSecondary", noSelection},
        {"previewPaletteTertiary", noSelection},
        {"previewTextEnabled", false},
        {"previewTextFieldEnabled", false},
        {"previewText", noSelection},
        {"canvasBackground", noSelection},
        {"canvasCustomEnabled", false},
        {"canvasCustomBackground", noSelection},
        {"previewValueEnabled", false},
        {"previewValue", noSelection},
        {"previewValueInactiveStyle", noSelection},
        {"fillStrokeHasSelection", false},
        {"fillSupported", false},
        {"strokeSupported", false},
        {"overrideRowHidden", true},
        {"fillSectionHidden", true},
        {"strokeSectionHidden", true},
        {"strokeTitleRowHidden", true},
        {"overrideCaptionHidden", true},
        {"swatchTooltips", noSelection},
        {"fillSwatches", noSelection},
        {"fillModeNote", noSelection},
        {"strokeModeNote", noSelection},
        {"fillSelectedIndex", noSelection},
        {"fillDisclosureIndex", noSelection},
        {"strokeSwatches", noSelection},
        {"strokeSelectedIndex", noSelection},
        {"strokeDisclosureIndex", noSelection},
        {"fillPaintVariationState", noSelection},
        {"strokePaintVariationState", noSelection},
        {"selectionIsGroup", noSelection},
        {"descendantOfOverride", noSelection},
        {"overrideChildColoursEnabled", false},
        {"overrideChildColours", noSelection},
        {"strokeWidthEnabled", false},
        {"knockoutSupported", false},
        {"knockoutWidthEnabled", false},
        {"strokeWidthRowHidden", true},
        {"strokeDetailHidden", true},
        {"knockoutSectionHidden", true},
        {"knockoutOutsetHidden", true},
        {"strokeWidth", noSelection},
        {"knockoutWidth", noSelection},
        {"strokeWidthVariationState", noSelection},
        {"knockoutWidthVariationState", noSelection},
        {"strokeWidthWeightNote", noSelection},
        {"strokeWidthWeightNoteRowHidden", true},
        {"knockoutWidthWeightNote", noSelection},
        {"knockoutWidthWeightNoteRowHidden", true},
        {"knockoutOn", noSelection},
        {"strokeCornerStyle", noSelection},
        {"strokeEndcapStyle", noSelection},
        {"strokeAlignment", noSelection},
        {"strokeAlignmentEnabled", false},
        {"strokeMinInnerRadiusOn", noSelection},
        {"strokeMinInnerRadiusEnabled", false},
        {"strokeMinInnerRadiusRowHidden", true},
        {"strokeMinInnerRadius", noSelection},
        {"strokeMinInnerRadiusVariationEnabled", false},
        {"strokeMinInnerRadiusVariationState", noSelection},
        {"dashCheckboxEnabled", false},
        {"shapeHasFill", noSelection},
        {"shapeHasStroke", noSelection},
        {"dashEnabled", false},
        {"dashEnabledFlag", noSelection},
        {"dashRow0Hidden", true},
        {"dashRow0Length", noSelection},
        {"dashRow0Ratio", 1.0},
        {"dashRow1Hidden", true},
        {"dashRow1Length", noSelection},
        {"dashRow1Ratio", 1.0},
        {"dashRow2Hidden", true},
        {"dashRow2Length", noSelection},
        {"dashRow2Ratio", 1.0},
        {"dashPhase", noSelection},
        {"dashPhaseRowHidden", true},
        {"dashAddEnabled", false},
        {"dashRemoveEnabled", false},
        {"dashScopeNote", ""},
        {"dashCapStyle", -1},
        {"dashOptionsEnabled", false},
        {"dashPreviewRowHidden", true},
        {"dashPreviewSpec", ""},
        {"geomEnabled", false},
        {"geomSizeEnabled", false},
        {"geomTransformEnabled", false},
        {"geomRotationEnabled", false},
        {"proxyTargetRowVisible", noSelection},
        {"geomX", noSelection},
        {"geomY", noSelection},
        {"geomAnchorEnabled", false},
        {"geomAnchor", noSelection},
        {"geomWidth", noSelection},
        {"geomHeight", noSelection},
        {"sizeLinked", noSelection},
        {"geomRotation", noSelection},
        {"geomShearX", noSelection},
        {"geomShearY", noSelection},
        {"geomPaneWeightNote", noSelection},
        {"geomPaneWeightNoteRowHidden", true},
        {"linkGeometryEnabled", false},
        {"linkGeometryAcrossWeights", noSelection},
        {"positionVariationState", noSelection},
        {"rotationVariationState", noSelection},
        {"skewVariationState", noSelection},
        {"cornerVariationState", noSelection},
        {"polygonSidesVisible", noSelection},
        {"polygonSidesEnabled", false},
        {"cornerRoundingVisible", noSelection},
        {"cornerRoundingEnabled", false},
        {"cornerRadius", noSelection},
        {"sizePaneTab", 0},
        {"nodeEnabled", false},
        {"nodeX", noSelection},
        {"nodeY", noSelection},
        {"nodeHandleMode", noSelection},
        {"nodeHandleInAvailable", noSelection},
        {"nodeHandleInOn", noSelection},
        {"nodeHandleInFieldsEnabled", false},
        {"nodeHandleInDistance", noSelection},
        {"nodeHandleInAngle", noSelection},
        {"nodeHandleOutAvailable", noSelection},
        {"nodeHandleOutOn", noSelection},
        {"nodeHandleOutFieldsEnabled", false},
        {"nodeHandleOutDistance", noSelection},
        {"nodeHandleOutAngle", noSelection},
        {"nodePositionVariationState", noSelection},
        {"nodeHandlesVariationState", noSelection},
        {"layerEnabled", false},
        {"layerName", noSelection},
        {"animObjectEnabled", false},
        {"animPulse", noSelection},
        {"animRotate", noSelection},
        {"animVDSStepEnabled", false},
        {"animVDSStep", noSelection},
        {"animVariableRendering", noSelection},
        {"animVariableSubEnabled", false},
        {"animDefaultStyle", noSelection},
        {"animLayout", noSelection},
        {"animOrder", noSelection},
        {"animWiggleDirection", noSelection},
        {"animWiggleCustomEnabled", false},
        {"animWiggleAngle", noSelection},
        {"animRotateDirection", noSelection},
        {"animRotationAnchorEditing", noSelection},
        {"animRotationAnchorVariationState", noSelection},
        {"animRotationAnchorWeightNote", noSelection},
        {"animRotationAnchorWeightNoteHidden", true},
        {"layerColour", noSelection},
        {"layerLocked", noSelection},
        {"layerAnimateChildren", noSelection},
        {"layerCompositesAsUnit", noSelection},
        {"layerCompositeEnabled", false},
        {"layerCompositeSwatches", noSelection},
        {"layerCompositeSelectedIndex", noSelection},
        {"layerCompositeDisclosureIndex", noSelection},
        {"layerCompositeSwatchTooltips", noSelection},
        {"layerRoleIndex", noSelection},
        {"layerCompositeVariationState", noSelection},
        {"proxyTargetID", noSelection},
        {"proxyTargetDisplayName", noSelection},
        {"proxyTargetMenuToken", noSelection},
        {"polygonSides", noSelection},
        {"starOptionsVisible", noSelection},
        {"starOptionsEnabled", false},
        {"starPoints", noSelection},
        {"starInnerRadius", noSelection},
        {"starCurvature", noSelection},
        {"starPointRounding", noSelection},
        {"starNotchRounding", noSelection},
        {"waveOptionsVisible", noSelection},
        {"waveOptionsEnabled", false},
        {"waveCycles", noSelection},
        {"wavePhase", std::int64_t {-1}},
        {"waveFlatness", noSelection},
        {"cornerStyle", noSelection},
        {"textScaleVisible", noSelection},
        {"textScaleX", noSelection},
        {"textScaleY", noSelection},
        {"textScaleVariationState", noSelection},
        {"resetAspectRatioVisible", noSelection},
        {"resetAspectRatioEnabled", false},
        {"inkSmoothingEnabled", false},
        {"inkSmoothing", noSelection},
        {"textEnabled", false},
        {"textVariationFont", noSelection},
        {"textVariationSize", noSelection},
        {"textVariationKerning", noSelection},
        {"textVariationTracking", noSelection},
        {"textPaneWeightNote", noSelection},
        {"textPaneWeightNoteRowHidden", true},
        {"textFontFamily", noSelection},
        {"textFontStyle", noSelection},
        {"textFontSize", noSelection},
        {"textKerning", noSelection},
        {"textStrikethrough", noSelection},
        {"textUnderline", noSelection},
        {"textTracking", noSelection},
        {"textAlignment", std::int64_t {-1}},
        {"textLigatures", noSelection},
        {"variantEnabled", false},
        {"variantIsPrimary", false},
        {"variantNamePrefix", ""},
        {"variantSuffix", noSelection},
        {"variantDirectionIndex", std::int64_t {0}},
        {"variantLocaleSetsToken", ""},
    };
    // Gathers the table's keys for the reverse check. Being a set, it holds a key once even if two
    // rows name it.
    std::set<std::string> named;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.key);
        named.insert(each.key);
        // The begin and end iterators come from separate calls, which is valid only as long as
        // allKeys() hands out one and the same container each time.
        EXPECT_TRUE(std::count(SelectionProxy::allKeys().begin(), SelectionProxy::allKeys().end(), each.key));
        EXPECT_EQ(proxy->value(each.key), each.noDocument) << proxy->value(each.key).description();
    }
    // And nothing served that the table above does not name.
    for (const auto& key : SelectionProxy::allKeys())
        EXPECT_TRUE(named.contains(key)) << key;
    // The loops prove that both sides name the same keys; equal sizes add that allKeys() lists
    // none of them twice, since a duplicate there would make it longer than the set.
    EXPECT_EQ(named.size(), SelectionProxy::allKeys().size());
}

// Pins the number of facets whose key carries an undo name. Adding or removing such a key has to
// move the number along with it.
TEST_F(SelectionProxyTest, SeventyWritableKeysNameTheirUndoSteps)
{
    std::set<std::string> keys;
    for (const auto& [key, facet] : SelectionProxy::facets()) {
        // Having an undo name is narrower than being writable: sizeLinked accepts writes in the
        // tests below, yet has no undo name and is left out of the count.
        if (!key.undoName())
            continue;
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 70u);
    // An undo name need not follow the spelling of its key, and two keys may share one: the
    // checkbox and the number of the minimum radius both give the same step name.
    EXPECT_EQ(SelectionProxy::undoName("knockoutWidth"), "Knockout Outset");
    EXPECT_EQ(SelectionProxy::undoName("strokeMinInnerRadiusOn"), "Minimum Internal Radius");
    EXPECT_EQ(SelectionProxy::undoName("strokeMinInnerRadius"), "Minimum Internal Radius");
    EXPECT_EQ(SelectionProxy::undoName("sizeLinked"), std::nullopt);
}

// Bounds the cost of a write from both sides: the families it reaches are read in full, but no key
// twice and no family beyond them.
TEST_F(SelectionProxyTest, AWriteReadsTheFamiliesItReachesEachKeyOnce)
{
    auto shape = addShape(platform::Rect::make(0, 0, 40, 20));
    openFrontmost();
    select({shape->id()});
    // Fills the proxy's stored values first, so that a later notice of a changed key means a
    // different value and not a first read.
    proxy->refresh(SelectionProxy::allKeys());
    ProxyRecorder recorder(*proxy);
    // Performs one write and returns how many keys were evaluated because of it. The recorder is
    // cleared first, so the expectations after each call see only that write's notices.
    auto evaluated = [&](const std::string& key, const InspectorValue& value) {
        recorder.clear();
        const auto before = proxy->evaluationCount();
        write(key, value);
        return proxy->evaluationCount() - before;
    };

    // The size link is the pane's own flag: nothing but its family is read again.
    EXPECT_EQ(evaluated("sizeLinked", true), SelectionFacetTables::geometryFacets().size());
    // The strokeWidth check beside it shows that observers of other families hear nothing about
    // the link.
    EXPECT_TRUE(recorder.notified("sizeLinked"));
    EXPECT_FALSE(recorder.notified("strokeWidth"));

    // A stroke edit rebuilds the shape's item and selects it again: the families a stroke write
    // reaches are read, each key once, in one notice.
    std::size_t strokeReachKeys = 0;
    // Works out the expected count from the tables: each facet whose family lies in the reach of
    // strokeWidth adds one. The family lookup is dereferenced directly, so every facet's name must
    // belong to a family.
    for (const auto& [key, facet] : SelectionProxy::facets())
        strokeReachKeys
            += SelectionProxy::writeReach("strokeWidth").contains(*SelectionProxy::family(key.name()));
    // Without this the next check could pass for the wrong reason: if the reach covered every
    // family, a plain refresh of all keys would give the same count.
    ASSERT_LT(strokeReachKeys, SelectionProxy::facets().size());
    // An exact count also rules out double reads. The edit both changes the item and selects it
    // again, and reading once for each of these would exceed the number of keys reached.
    EXPECT_EQ(evaluated("strokeWidth", 3.0), strokeReachKeys);
    EXPECT_EQ(recorder.changes.size(), 1u);
    EXPECT_TRUE(recorder.changed("strokeWidth"));
    EXPECT_EQ(document.undo->undoActionName(), "Stroke Width");

    // A write the facet refuses reads the same families again once, with the written key forced.
    EXPECT_EQ(evaluated("strokeWidth", "abc"), strokeReachKeys);
    // Notified but not changed is how a refusal shows: the stored width is still 3, and the notice
    // gives a control that displays the refused text a reason to show the stored value again.
    EXPECT_TRUE(recorder.notified("strokeWidth"));
    EXPECT_FALSE(recorder.changed("strokeWidth"));
}

TEST_F(SelectionProxyTest, ReadingOrWritingAKeyNothingServesIsAProgrammingError)
{
    // In this style GoogleTest runs the death test in a newly started process, from the top of the
    // test, instead of continuing in a fork that inherits only the calling thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Where a key fault is merely logged the process survives, and both EXPECT_DEATH checks would
    // fail, so such builds skip the test.
    if (!InspectorKeyFault::stops())
        GTEST_SKIP() << "this build logs key faults instead of stopping";
    auto shape = addShape(platform::Rect::make(0, 0, 40, 20));
    openFrontmost();
    select({shape->id()});
    // The second argument is matched against what the dying process wrote to standard error, so
    // the fault message has to contain the offending key.
    EXPECT_DEATH(proxy->value("noSuchKey"), "noSuchKey");
    EXPECT_DEATH(write("noSuchKey", 1), "noSuchKey");
}

TEST_F(SelectionProxyTest, TheDocumentsOwnKeysFollowItsModelWhoeverChangedIt)
{
    openFrontmost();
    // This read also leaves "sample" as the proxy's last evaluated value, which gives the change
    // below something stale to replace.
    EXPECT_EQ(read("symbolName"), InspectorValue("sample"));

    // A change made past the inspector, as a save under a new name or a script makes it: no engine
    // or view-model notification announces it, the model's collection of documents does.
    controller().document()->setSymbolName("changed");
    // Asked before any explicit refresh, so the old name must already be out of use. The refresh
    // that follows must then give the same answer.
    EXPECT_EQ(proxy->value("symbolName"), InspectorValue("changed"));
    proxy->refresh({"symbolName"});
    EXPECT_EQ(proxy->value("symbolName"), InspectorValue("changed"));
}

TEST_F(SelectionProxyTest, RefreshNotifiesChangedAndForcedKeysAndPostsOnlyTheChangedOnes)
{
    openFrontmost();
    // A proxy that has read nothing yet.
    proxy = std::make_unique<SelectionProxy>(tracker);
    // The recorder observes the proxy it is given, so it is made after the replacement above;
    // attached earlier it would listen to the proxy that has just been destroyed.
    ProxyRecorder recorder(*proxy);

    // Asking for no keys sends no notice at all, not even an empty one.
    proxy->refresh({});
    EXPECT_TRUE(recorder.changes.empty());
    EXPECT_TRUE(recorder.posted.empty());

    // A key never read before always counts as changed.
    proxy->refresh({"documentLoaded"});
    ASSERT_EQ(recorder.posted.size(), 1u);
    EXPECT_EQ(recorder.posted[0], std::unordered_set<std::string> {"documentLoaded"});

    recorder.clear();
    // The second list forces keys: they are announced even when their value is the same. The key
    // is both asked for and forced here, yet appears once in notifiedKeys.
    proxy->refresh({"documentLoaded"}, {"documentLoaded"});
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_EQ(recorder.changes[0].notifiedKeys, std::vector<std::string> {"documentLoaded"});
    EXPECT_TRUE(recorder.changes[0].changedKeys.empty());
    // The recorder adds to posted only for notices with changed keys, so a purely forced notice
    // leaves it empty while changes still grows by one.
    EXPECT_TRUE(recorder.posted.empty());
}

// A write forces its own key even if the value stays the same, so observers hear that the write
// was handled without being told of a change.
TEST_F(SelectionProxyTest, AWriteThatChangesNothingIsForcedButNotPosted)
{
    openFrontmost();
    proxy->refresh(SelectionProxy::allKeys());
    ProxyRecorder recorder(*proxy);

    // SetUp() resets the static sizeLinked to false, so this writes the value it already has.
    // Without that reset an earlier test's link could turn this into a real change.
    write("sizeLinked", false);

    EXPECT_TRUE(recorder.notified("sizeLinked"));
    EXPECT_FALSE(recorder.changed("sizeLinked"));
    EXPECT_TRUE(recorder.posted.empty());
}

// Separates two silent cases from a refused value: with no frontmost document, or with a key that
// has no setter, the written key is not even forced.
TEST_F(SelectionProxyTest, WritesWithoutADocumentOrSetterChangeNothing)
{
    auto shape = addShape(platform::Rect::make(0, 0, 40, 20));
    ProxyRecorder recorder(*proxy);
    // The shape exists in the model already, but the tracker has no view model yet, so the write
    // has no document to reach.
    write("geomX", 30.0);
    EXPECT_TRUE(recorder.changes.empty());

    openFrontmost();
    select({shape->id()});
    proxy->refresh(SelectionProxy::allKeys());
    recorder.clear();
    // Comparing the whole stored file catches an edit to any stored part of the document, not just
    // to the selected shape.
    const auto before = storedDataJSON();
    write("geomPaneWeightNote", "x");
    EXPECT_TRUE(recorder.changes.empty());
    EXPECT_EQ(storedDataJSON(), before);
    // This can hold only because openFrontmost() empties the undo stack after the shape was added;
    // otherwise adding it could count as an undoable step.
    EXPECT_FALSE(document.undo->canUndo());
}

// Maps the contents of a layout context to the number of keys read again. The expected counts come
// from the proxy's own key lists, so they follow when facets are added.
TEST_F(SelectionProxyTest, EngineChangesRefreshTheKeysTheirContextCalls)
{
    auto shape = addShape(platform::Rect::make(0, 0, 40, 20));
    openFrontmost();
    select({shape->id()});
    proxy->refresh(SelectionProxy::allKeys());
    // Hands the context straight to engineChanged(), so each count belongs to that context alone
    // and not to whatever else a real edit would set off.
    auto evaluated = [&](const LayoutContext* context) {
        const auto before = proxy->evaluationCount();
        proxy->engineChanged(*context);
        return proxy->evaluationCount() - before;
    };
    const std::size_t all = SelectionProxy::allKeys().size();
    const std::size_t geometry = SelectionProxy::geometryKeys().size();

    // A moved selection rectangle and an invalidated cursor touch nothing the keys show, so they
    // must cost no evaluation.
    LayoutContext rectOnly;
    rectOnly.selectionRectChanged = true;
    rectOnly.cursorInvalidated = true;
    EXPECT_EQ(evaluated(&rectOnly), 0u);

    LayoutContext modified;
    modified.itemsModified = true;
    EXPECT_EQ(evaluated(&modified), all); // not dragging

    LayoutContext drawing;
    // The reasons are listed together to show which one wins: the anchor reason alone reads just
    // the geometry keys, but next to the drawing-attributes reason everything is read.
    drawing.customReasons = {OrvaneAppKit::drawingAttributesReason(), OrvaneViewModel::anchorPointReason()};
    EXPECT_EQ(evaluated(&drawing), all);

    LayoutContext anchorAndMargins;
    anchorAndMargins.customReasons = {OrvaneViewModel::anchorPointReason(), OrvaneViewModel::marginsReason()};
    // Two narrow reasons add up to the union of their keys. The plain sum is right only while
    // geometryKeys() and marginKeys() share no key; one in both would be read once but counted
    // twice here.
    EXPECT_EQ(evaluated(&anchorAndMargins), geometry + SelectionProxy::marginKeys().size());

    LayoutContext anchorOnly;
    anchorOnly.customReasons = {OrvaneViewModel::anchorPointReason()};
    EXPECT_EQ(evaluated(&anchorOnly), geometry);

    LayoutContext selection;
    selection.selectionChanged = true;
    EXPECT_EQ(evaluated(&selection), all);
}

TEST_F(SelectionProxyTest, SelectingInTheFrontmostDocumentRefreshesThroughItsEngine)
{
    auto shape = addShape(platform::Rect::make(0, 0, 40, 20));
    openFrontmost();
    // Reads the key once while nothing is selected, so that the notice below records a step from
    // false to true and not a first read.
    EXPECT_EQ(proxy->value("geomEnabled"), InspectorValue(false));
    ProxyRecorder recorder(*proxy);

    // No refresh is called in this test: the selection has to travel from the engine to the proxy
    // by itself.
    select({shape->id()});

    EXPECT_TRUE(recorder.changed("geomEnabled"));
    EXPECT_EQ(proxy->value("geomEnabled"), InspectorValue(true));
    EXPECT_EQ(proxy->value("geomWidth"), InspectorValue(40.0));
}

// What the served values are read against besides the selection: the frontmost document's active
// layer, presentation, tool and shape-tool defaults. Another document's changes read nothing.
TEST_F(SelectionProxyTest, TheFrontmostDocumentsLayerPresentationAndToolChangesRefreshEveryKey)
{
    openFrontmost();
    TestDocument otherDocument;
    OrvaneCore::SampleSymbol::populateEmpty(*otherDocument.controller, "other");
    auto other = otherDocument.open();
    // Lists the signals by name for one view model, so the same four can be tried on either
    // document. The pointers refer into that model and are valid only while it lives.
    const auto signals = [](const OrvaneViewModel& model) {
        return std::vector<std::pair<const char*, platform::Signal<>*>> {
            {"activeLayerDidChange", &model.activeLayerDidChange()},
            {"presentationDidChange", &model.presentation().presentationDidChange()},
            {"currentToolDidChange", &model.tools().currentToolDidChange()},
            {"toolDefaultsDidChange", &model.tools().toolDefaultsDidChange()}};
    };
    // Sends the signal without changing any state. The count therefore shows whether the proxy
    // listens to that signal, whatever the values are, and a full count means each key was read
    // exactly once.
    const auto evaluatedOn = [&](platform::Signal<>& signal) {
        const auto before = proxy->evaluationCount();
        signal.send();
        return proxy->evaluationCount() - before;
    };
    for (const auto& [name, signal] : signals(*viewModel))
        EXPECT_EQ(evaluatedOn(*signal), SelectionProxy::allKeys().size()) << name;
    for (const auto& [name, signal] : signals(*other))
        EXPECT_EQ(evaluatedOn(*signal), 0u) << "another document's " << name;

    // Moving the front must swap the subscriptions: the two loops below repeat the checks with the
    // roles of the documents exchanged.
    tracker.setCurrentViewModel(other);
    for (const auto& [name, signal] : signals(*viewModel))
        EXPECT_EQ(evaluatedOn(*signal), 0u) << "the document left behind: " << name;
    for (const auto& [name, signal] : signals(*other))
        EXPECT_EQ(evaluatedOn(*signal), SelectionProxy::allKeys().size()) << "the new frontmost's " << name;
}

TEST_F(SelectionProxyTest, SwitchingDocumentsNotifiesOnlyTheKeysThatDiffer)
{
    openFrontmost();
    TestDocument otherDocument;
    OrvaneCore::SampleSymbol::populateEmpty(*otherDocument.controller, "other");
    auto other = otherDocument.open();
    // Stores the first document's values, against which those of the second are compared after the
    // switch.
    proxy->refresh(SelectionProxy::allKeys());
    ProxyRecorder recorder(*proxy);

    tracker.setCurrentViewModel(other);

    EXPECT_TRUE(recorder.changed("symbolName"));
    // Both documents are loaded and neither has a selection, so these keys stay true and false.
    // The proxy compares values and not which document they came from, hence no notice for them.
    EXPECT_FALSE(recorder.notified("documentLoaded"));
    EXPECT_FALSE(recorder.notified("geomEnabled"));
    EXPECT_EQ(proxy->value("symbolName"), InspectorValue("other"));

    // Closing the front falls back to the same defaults as a proxy that never had a document, as
    // in the table of the first test.
    tracker.setCurrentViewModel(nullptr);
    EXPECT_EQ(proxy->value("documentLoaded"), InspectorValue(false));
    EXPECT_EQ(proxy->value("syncedAssetCatalogPath"), InspectorValue("None"));
}

} // namespace
} // namespace OrvaneAppKit::Testing
