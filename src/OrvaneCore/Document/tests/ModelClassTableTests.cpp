// Per model class: default record, round trip, clone and every setter's report, undo and redo
// (the document structure).

#include "ModelClassHarness.h"

#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/foundation/JSONValue.h"

#include <gtest/gtest.h>

namespace OrvaneCore::DocumentTesting {
namespace {

// Gives the document, variant, alternate and layer classes the same table-driven check: an
// expected default record, then one setter call for each stored key. Enumerations are stored as
// text under keys ending in Raw and structured values as JSON text under keys ending in JSON,
// while the setters take the typed value. Every key of a default record has a table entry, and the
// tables add the optional fields that a fresh record leaves out. A new stored field therefore
// needs an entry in its class's table and, if it has a default, a place in the record.
TEST(ModelClassTable, DocumentModel)
{
    // Three optional fields are missing from this record: assetCatalogBookmark, assetCatalogPath
    // and assetCatalogSyncFormat. The presentationJSON entry writes a default-constructed
    // PresentationContext, which is still a change, because the field starts as empty text and not
    // as an encoded default context.
    checkModelClass<DocumentModel>(record(R"({"symbolName": "untitled", "valueDrivenShadingEnabled": false,
            "presentationJSON": "", "attributionJSON": "", "animationPaletteJSON": "", "needsAssetCatalogSync": false,
            "defaultOrderRaw": "backToFront", "variableDefaultStyleRaw": "colour", "variableLayoutRaw": "openLoop",
            "defaultWiggleDirectionRaw": "none", "defaultWiggleAngle": 0, "defaultRotateDirectionRaw": "clockwise"})"),
        {
            {"symbolName", [](DocumentModel& m) { m.setSymbolName("star"); }},
            {"valueDrivenShadingEnabled", [](DocumentModel& m) { m.setValueDrivenShadingEnabled(true); }},
            {"presentationJSON", [](DocumentModel& m) { m.setPresentation(PresentationContext {}); }},
            {"attributionJSON", [](DocumentModel& m) { m.setAttribution(attributionFrom("Set")); }},
            {"animationPaletteJSON", [](DocumentModel& m) { m.setAnimationPaletteJSON("{\"a\":1}"); }},
            {"assetCatalogBookmark",
                [](DocumentModel& m) {
                    // The bookmark is raw bytes, unlike the path beside it, which is text. Both
                    // start out absent.
                    m.setAssetCatalogBookmark(platform::Data {1, 2, 3});
                }},
            {"assetCatalogPath", [](DocumentModel& m) { m.setAssetCatalogPath("/tmp/Assets"); }},
            {"needsAssetCatalogSync", [](DocumentModel& m) { m.setNeedsAssetCatalogSync(true); }},
            {"assetCatalogSyncFormat", [](DocumentModel& m) { m.setAssetCatalogSyncFormat("v6"); }},
            {"defaultOrderRaw", [](DocumentModel& m) { m.setDefaultOrder(AnimationOrder::frontToBack); }},
            {"variableDefaultStyleRaw",
                [](DocumentModel& m) { m.setVariableDefaultStyle(VariableDefaultStyle::draw); }},
            {"variableLayoutRaw", [](DocumentModel& m) { m.setVariableLayout(VariableLayout::closedLoop); }},
            {"defaultWiggleDirectionRaw",
                [](DocumentModel& m) { m.setDefaultWiggleDirection(SymbolDirection::up); }},
            {"defaultWiggleAngle", [](DocumentModel& m) { m.setDefaultWiggleAngle(12.5); }},
            {"defaultRotateDirectionRaw",
                [](DocumentModel& m) { m.setDefaultRotateDirection(SymbolDirection::anticlockwise); }},
        });
}

TEST(ModelClassTable, VariantModel)
{
    // All four fields have defaults, so the record and the table list the same keys. The role goes
    // from primary to separate and the direction setting from fixed to both, so each entry leaves
    // its default.
    checkModelClass<VariantModel>(
        record(R"({"roleRaw": "primary", "nameSuffix": "", "zOrder": 0, "directionSettingRaw": "fixed"})"),
        {
            {"roleRaw", [](VariantModel& m) { m.setRole(VariantRole::separate); }},
            {"nameSuffix", [](VariantModel& m) { m.setNameSuffix(".fill"); }},
            {"zOrder", [](VariantModel& m) { m.setZOrder(3); }},
            {"directionSettingRaw",
                [](VariantModel& m) { m.setDirectionSetting(VariantDirectionSetting::both); }},
        });
}

TEST(ModelClassTable, AlternateModel)
{
    // The margin entries use both ways of building a Weighted value: the left one a flag with
    // three separate numbers (true, 1, 2, 3), the right one a single number (70.0). The direction
    // is set through setDirection but stored as resolvedDirectionRaw, and the negative capline of
    // -3 is stored like any other number.
    checkModelClass<AlternateModel>(record(R"({"zOrder": 0, "resolvedDirectionRaw": "unspecified",
            "localeSetJSON": "", "nextLayerColourIndex": 0, "baseline": 0, "capline": 0, "leftMarginJSON": "",
            "rightMarginJSON": "", "marginsLinkedAcrossWeights": true, "customGuidesJSON": "",
            "rotationAnchorJSON": "", "rotationAnchorLinkedAcrossWeights": true})"),
        {
            {"parentVariantID", [](AlternateModel& m) { m.setParentVariantID(someID("VariantModel")); }},
            {"zOrder", [](AlternateModel& m) { m.setZOrder(2); }},
            {"resolvedDirectionRaw",
                [](AlternateModel& m) { m.setDirection(AlternateDirection::rightToLeft); }},
            {"localeSetJSON",
                [](AlternateModel& m) {
                    // Two locales, so that the stored text has to carry a collection with more
                    // than one member.
                    m.setLocaleSet({"fr", "de"});
                }},
            {"nextLayerColourIndex", [](AlternateModel& m) { m.setNextLayerColourIndex(5); }},
            {"baseline", [](AlternateModel& m) { m.setBaseline(70); }},
            {"capline", [](AlternateModel& m) { m.setCapline(-3); }},
            {"leftMarginJSON", [](AlternateModel& m) { m.setLeftMargin(Weighted<double>(true, 1, 2, 3)); }},
            {"rightMarginJSON", [](AlternateModel& m) { m.setRightMargin(Weighted<double>(70.0)); }},
            {"marginsLinkedAcrossWeights", [](AlternateModel& m) { m.setMarginsLinkedAcrossWeights(false); }},
            {"customGuidesJSON",
                [](AlternateModel& m) {
                    // A fixed UUID keeps the guide's stored text the same on every run. fromString
                    // gives an optional that is dereferenced unchecked, so the literal has to stay
                    // a well-formed UUID.
                    m.setCustomGuides(
                        {GuideLine(*platform::UUID::fromString("00000000-0000-0000-0000-000000000001"),
                            GuideLine::Axis::vertical, 12.0, true)});
                }},
            {"rotationAnchorJSON",
                [](AlternateModel& m) {
                    // The anchor starts as empty text, so this point takes it from absent to
                    // present. Whether it is linked across weights is a separate field with its
                    // own entry below.
                    m.setRotationAnchor(Weighted<platform::Point>(platform::Point {5, 6}));
                }},
            {"rotationAnchorLinkedAcrossWeights",
                [](AlternateModel& m) { m.setRotationAnchorLinkedAcrossWeights(false); }},
        });
}

TEST(ModelClassTable, LayerModel)
{
    // Each colour channel is a field of its own with its own report and undo. All three start at
    // 0.5 and get different new values (0.1, 0.2, 0.3). The empty roleRaw is the stored form of a
    // layer without a role, and alternateID is left out until it is set.
    checkModelClass<LayerModel>(record(R"({"name": "Layer", "isVisible": true, "isLocked": false,
            "animateContentsTogether": false, "zOrder": 0, "compositePaintJSON": "", "colourRed": 0.5,
            "colourGreen": 0.5, "colourBlue": 0.5, "roleRaw": ""})"),
        {
            {"name", [](LayerModel& m) { m.setName("Badge"); }},
            {"isVisible", [](LayerModel& m) { m.setVisible(false); }},
            {"isLocked", [](LayerModel& m) { m.setLocked(true); }},
            {"animateContentsTogether", [](LayerModel& m) { m.setAnimateContentsTogether(true); }},
            {"zOrder", [](LayerModel& m) { m.setZOrder(4); }},
            {"compositePaintJSON", [](LayerModel& m) { m.setCompositePaint(tintedPaint); }},
            {"colourRed", [](LayerModel& m) { m.setColourRed(0.1); }},
            {"colourGreen", [](LayerModel& m) { m.setColourGreen(0.2); }},
            {"colourBlue", [](LayerModel& m) { m.setColourBlue(0.3); }},
            {"roleRaw", [](LayerModel& m) { m.setRole(LayerRole::badge); }},
            {"alternateID", [](LayerModel& m) { m.setAlternateID(someID("AlternateModel")); }},
        });
}

} // namespace
} // namespace OrvaneCore::DocumentTesting
