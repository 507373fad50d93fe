/*
 * Compares two tables of key names with the keys SelectionProxy::allKeys() reports, so that the
 * panes and the proxy cannot drift apart unnoticed. paneKeys() names what the panes bind, and
 * notServedYet() names the subset the proxy is expected to lack. The test checks in both
 * directions: a bound key must be either served or listed as lacking, and a served key must be
 * bound by a pane, apart from the proxy's own loaded key. Only names are compared, not the values
 * behind them.
 */
#include "OrvaneAppKit/Inspection/SelectionProxy.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace OrvaneAppKit {
namespace {

// Every key the inspector panes bind, pane by pane. Those not served yet are listed apart, so that
// a key that goes missing fails here and one that is built moves from the second list to served.
const std::vector<std::string>& paneKeys()
{
    // A vector rather than a set, so that a key entered twice survives to be reported by the test.
    // Order has no effect on the result; the grouping by pane is for the reader. A new binding
    // needs its key here, and serving a key without adding it here fails the last loop of the
    // test.
    static const std::vector<std::string> keys {
        // The geometry pane.
        "geomEnabled",
        "geomSizeEnabled",
        "geomTransformEnabled",
        "geomRotationEnabled",
        "proxyTargetRowVisible",
        "proxyTargetID",
        "proxyTargetDisplayName",
        "proxyTargetMenuToken",
        "geomX",
        "geomY",
        "geomAnchorEnabled",
        "geomAnchor",
        "geomWidth",
        "geomHeight",
        "sizeLinked",
        "geomRotation",
        "geomShearX",
        "geomShearY",
        "geomPaneWeightNote",
        "geomPaneWeightNoteRowHidden",
        "linkGeometryEnabled",
        "linkGeometryAcrossWeights",
        "positionVariationState",
        "rotationVariationState",
        "skewVariationState",
        "cornerVariationState",
        "polygonSidesVisible",
        "polygonSidesEnabled",
        "polygonSides",
        "starOptionsVisible",
        "starOptionsEnabled",
        "starPoints",
        "starInnerRadius",
        "starCurvature",
        "starPointRounding",
        "starNotchRounding",
        "waveOptionsVisible",
        "waveOptionsEnabled",
        "waveCycles",
        "wavePhase",
        "waveFlatness",
        "cornerRoundingVisible",
        "resetAspectRatioVisible",
        "resetAspectRatioEnabled",
        "cornerRoundingEnabled",
        "cornerRadius",
        "cornerStyle",
        "textScaleVisible",
        "textScaleX",
        "textScaleY",
        "textScaleVariationState",
        "inkSmoothingEnabled",
        "inkSmoothing",
        // The text pane.
        "textEnabled",
        "textVariationFont",
        "textVariationSize",
        "textVariationKerning",
        "textVariationTracking",
        "textPaneWeightNote",
        "textPaneWeightNoteRowHidden",
        "textFontFamily",
        "textFontStyle",
        "textFontSize",
        "textKerning",
        "textStrikethrough",
        "textUnderline",
        "textTracking",
        "textAlignment",
        "textLigatures",
        // The geometry pane.
        "canvasCustomBackground",
        // The fill and stroke pane.
        "fillStrokeHasSelection",
        "fillSupported",
        "strokeSupported",
        "overrideRowHidden",
        "fillSectionHidden",
        "strokeSectionHidden",
        "strokeTitleRowHidden",
        "overrideCaptionHidden",
        "swatchTooltips",
        "fillSwatches",
        "fillSelectedIndex",
        "fillDisclosureIndex",
        "strokeSwatches",
        "strokeSelectedIndex",
        "strokeDisclosureIndex",
        "fillPaintVariationState",
        "strokePaintVariationState",
        "selectionIsGroup",
        "overrideChildColoursEnabled",
        "overrideChildColours",
        "descendantOfOverride",
        "shapeHasFill",
        "shapeHasStroke",
        // The stroke detail pane.
        "strokeWidthEnabled",
        "knockoutSupported",
        "knockoutWidthEnabled",
        "strokeWidthRowHidden",
        "strokeDetailHidden",
        "knockoutSectionHidden",
        "knockoutOutsetHidden",
        "strokeWidth",
        "knockoutWidth",
        "strokeWidthVariationState",
        "knockoutWidthVariationState",
        "strokeWidthWeightNote",
        "strokeWidthWeightNoteRowHidden",
        "knockoutWidthWeightNote",
        "knockoutWidthWeightNoteRowHidden",
        "knockoutOn",
        "strokeCornerStyle",
        "strokeAlignment",
        "strokeAlignmentEnabled",
        "strokeMinInnerRadiusOn",
        "strokeMinInnerRadiusEnabled",
        "strokeMinInnerRadiusRowHidden",
        "strokeMinInnerRadius",
        "strokeMinInnerRadiusVariationEnabled",
        "strokeMinInnerRadiusVariationState",
        "dashCheckboxEnabled",
        "strokeEndcapStyle",
        // The dash pane.
        "dashEnabled",
        "dashEnabledFlag",
        "dashRow0Hidden",
        "dashRow1Hidden",
        "dashRow2Hidden",
        "dashRow0Length",
        "dashRow1Length",
        "dashRow2Length",
        "dashRow0Ratio",
        "dashRow1Ratio",
        "dashRow2Ratio",
        "dashPhase",
        "dashPhaseRowHidden",
        "dashAddEnabled",
        "dashRemoveEnabled",
        "dashScopeNote",
        "dashCapStyle",
        "dashOptionsEnabled",
        "dashPreviewRowHidden",
        "dashPreviewSpec",
        // The layer pane.
        "layerEnabled",
        "layerName",
        "layerColour",
        "layerLocked",
        "layerAnimateChildren",
        "layerCompositesAsUnit",
        "layerCompositeEnabled",
        "layerCompositeSwatches",
        "layerCompositeSelectedIndex",
        "layerCompositeDisclosureIndex",
        "layerCompositeSwatchTooltips",
        "layerRoleIndex",
        "layerCompositeVariationState",
        // The animation pane.
        "animObjectEnabled",
        "animPulse",
        "animRotate",
        "animVDSStepEnabled",
        "animVDSStep",
        "animVariableRendering",
        "animVariableSubEnabled",
        "animDefaultStyle",
        "animLayout",
        "animOrder",
        "animWiggleDirection",
        "animWiggleCustomEnabled",
        "animWiggleAngle",
        "animRotateDirection",
        "animRotationAnchorEditing",
        "animRotationAnchorVariationState",
        "animRotationAnchorWeightNote",
        "animRotationAnchorWeightNoteHidden",
        // The document and preview pane.
        "previewWeight",
        "previewSize",
        "previewMode",
        "canvasBackground",
        "previewValueInactiveStyle",
        "symbolName",
        "leftMarginValue",
        "rightMarginValue",
        "marginsVariationState",
        "marginsWeightNote",
        "marginsWeightNoteHidden",
        "syncedAssetCatalogPath",
        "syncedAssetCatalogButtonsHidden",
        "previewMonochromeColour",
        "previewHierarchicalColour",
        "previewMulticolourColour",
        "previewPalettePrimary",
        "previewPaletteSecondary",
        "previewPaletteTertiary",
        "previewTextEnabled",
        "previewTextFieldEnabled",
        "previewText",
        "canvasCustomEnabled",
        "previewValueEnabled",
        "previewValue",
        // The path nodes pane.
        "sizePaneTab",
        "nodeEnabled",
        "nodeX",
        "nodeY",
        "nodeHandleMode",
        "nodeHandleInAvailable",
        "nodeHandleOutAvailable",
        "nodeHandleInOn",
        "nodeHandleOutOn",
        "nodeHandleInFieldsEnabled",
        "nodeHandleOutFieldsEnabled",
        "nodeHandleInDistance",
        "nodeHandleOutDistance",
        "nodeHandleInAngle",
        "nodeHandleOutAngle",
        "nodePositionVariationState",
        "nodeHandlesVariationState",
        // The variant pane.
        "variantEnabled",
        "variantIsPrimary",
        "variantNamePrefix",
        "variantSuffix",
        "variantDirectionIndex",
        "variantLocaleSetsToken",
    };
    // Handing out a reference is sound because the static lives until the program ends and is
    // built once, on the first call.
    return keys;
}

// The exceptions to the rule that a bound key is served. An entry here asserts that the proxy does
// not report the key, so it is not a way to silence a check: once allKeys() contains the key, the
// entry makes the test fail until it is removed. The key itself stays in paneKeys() either way.
const std::set<std::string>& notServedYet()
{
    // A set, because the test only asks whether a key is contained, and an entry repeated by
    // mistake would do no harm.
    static const std::set<std::string> keys {
        "resetAspectRatioVisible",
        "resetAspectRatioEnabled",
        "inkSmoothingEnabled",
        "inkSmoothing",
        "overrideChildColoursEnabled",
        "overrideChildColours",
    };
    return keys;
}

// Uses EXPECT throughout, with the key streamed into the message, so one run reports each key that
// is out of step instead of stopping at the first.
TEST(InspectorKeyTableTest, EveryKeyThePanesBindIsServedOrKnownToBeMissing)
{
    const auto& served = SelectionProxy::allKeys();
    // Filled by the first loop and read by the two after it, so that loop has to stay first.
    std::set<std::string> named;
    for (const auto& key : paneKeys()) {
        // insert() returns false in second when the key is already in the set, which is how a
        // repeated entry is found while the set is being built.
        EXPECT_TRUE(named.insert(key).second) << key << " is named twice";
        const bool isServed = std::ranges::find(served, key) != served.end();
        // Passes when exactly one of the two is true. For "geomX", served and not listed as
        // lacking, that is true against false. Should the proxy drop it, both sides become false
        // and the check fails; a key that is both served and listed fails as well, with true on
        // both sides.
        EXPECT_NE(isServed, notServedYet().contains(key)) << key;
    }
    // Catches a misspelt or leftover entry in the list of exceptions. The loop above looks up pane
    // keys only, so it would never come across an entry that no pane binds.
    for (const auto& key : notServedYet())
        EXPECT_TRUE(named.contains(key)) << key;
    // The proxy serves no key that no pane binds, beside its own "documentLoaded".
    for (const auto& key : served)
        EXPECT_TRUE(named.contains(key) || key == SelectionProxy::documentLoadedKey) << key;
}

} // namespace
} // namespace OrvaneAppKit
