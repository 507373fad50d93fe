// Per model class: default record, round trip, clone and every setter's report, undo and redo
// (groups and clip masks).

#include "ModelClassHarness.h"

#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "platform/foundation/JSONValue.h"

#include <gtest/gtest.h>

namespace OrvaneCore::DocumentTesting {
namespace {

// A new stored field needs a setter case here, because the harness compares the case keys with the
// field table, and also an entry in the default record if it is written by default. Each case must
// change the default value, such as clipRole from 1 to 0, and must give the same value when run
// twice. That holds for collapseWeights() too, although it takes no argument.
TEST(ModelClassTable, GroupModel)
{
    // The four link fields have cases below but no entry here, since an unset link is left out of
    // the record. The rotation centre is written as the text "nan" because JSON has no number for
    // it.
    checkModelClass<GroupModel>(record(R"({"name": "Group", "zOrder": 0, "anchorPoint": 0, "isLocked": false,
            "isVisible": true, "rotation": 0, "shearX": 0, "shearY": 0, "rotationCenter": ["nan", "nan"],
            "offset": [0, 0], "scale": [1, 1], "overridesChildColours": false, "isValueDrivenShadingStep": false,
            "colourOverrideJSON": "", "knockoutJSON": "", "canPulse": false, "canRotate": false, "tags": [],
            "linkGeometryAcrossWeights": true, "adornmentKindRaw": "", "weightValuesJSON": "", "clipRole": 1})"),
        {
            {"name", [](GroupModel& m) { m.setName("Arrow"); }},
            {"zOrder", [](GroupModel& m) { m.setZOrder(1); }},
            {"anchorPoint", [](GroupModel& m) { m.setAnchorPoint(4); }},
            {"isLocked", [](GroupModel& m) { m.setLocked(true); }},
            {"isVisible", [](GroupModel& m) { m.setVisible(false); }},
            {"rotation", [](GroupModel& m) { m.setRotation(0.5); }},
            {"shearX", [](GroupModel& m) { m.setShearX(0.1); }},
            {"shearY", [](GroupModel& m) { m.setShearY(0.2); }},
            {"rotationCenter",
                [](GroupModel& m) {
                    // Both coordinates replace the unset centre in one call, and the harness
                    // accepts exactly one report for it.
                    m.setRotationCenter({3, 4});
                }},
            {"offset",
                [](GroupModel& m) {
                    // Both coordinates differ from the default 0, so a setter that dropped one
                    // would still change the record. The harness compares whole records, not
                    // single coordinates.
                    m.setOffset(platform::Point {5, 6});
                }},
            {"scale",
                [](GroupModel& m) {
                    // The default scale is 1 by 1, so each factor here is a real change.
                    m.setScale(platform::Size {2, 3});
                }},
            {"overridesChildColours", [](GroupModel& m) { m.setOverridesChildColours(true); }},
            {"isValueDrivenShadingStep", [](GroupModel& m) { m.setValueDrivenShadingStep(true); }},
            {"colourOverrideJSON",
                [](GroupModel& m) {
                    // Only the first paint of the override is set here. The clip mask table sets
                    // only the second, so between them each position goes through the record once
                    // with the other one empty.
                    m.setColourOverride(ColorOverride {tintedPaint, std::nullopt});
                }},
            {"knockoutJSON", [](GroupModel& m) { m.setKnockout(Knockout(true, Weighted<double>(2.0))); }},
            {"canPulse", [](GroupModel& m) { m.setCanPulse(true); }},
            {"canRotate", [](GroupModel& m) { m.setCanRotate(true); }},
            {"tags", [](GroupModel& m) { m.setTags({"wheel"}); }},
            {"linkGeometryAcrossWeights", [](GroupModel& m) { m.setLinkGeometryAcrossWeightsFlag(false); }},
            {"adornmentKindRaw", [](GroupModel& m) { m.setAdornmentKind(AdornmentKind::slash); }},
            {"weightValuesJSON", [](GroupModel& m) { m.collapseWeights(); }},
            {"parentLayerID", [](GroupModel& m) { m.setParentLayerID(someID("LayerModel")); }},
            {"parentGroupID", [](GroupModel& m) { m.setParentGroupID(someID("GroupModel")); }},
            {"clipMaskID", [](GroupModel& m) { m.setClipMaskID(someID("ClipMaskModel")); }},
            {"parentAdornmentID", [](GroupModel& m) { m.setParentAdornmentID(someID("AdornmentModel")); }},
            {"clipRole", [](GroupModel& m) { m.setClipRole(0); }},
        });
}

// The default record is checked here and not through checkModelClass, which compares the whole
// record with a fixed one. The two slot identifiers differ from one clip mask to the next, so they
// are examined and removed before the rest is compared.
TEST(ModelClassTable, ClipMaskModel)
{
    const ClipMaskModel probe(someID("ClipMaskModel"));
    auto expected = record(R"({"zOrder": 0, "anchorPoint": 0, "isLocked": false, "isVisible": true,
            "rotation": 0, "shearX": 0, "shearY": 0, "rotationCenter": ["nan", "nan"], "offset": [0, 0],
            "scale": [1, 1], "overridesChildColours": false, "colourOverrideJSON": "", "knockoutJSON": "",
            "canPulse": false, "canRotate": false, "tags": [], "isValueDrivenShadingStep": false, "clipRole": 1})");
    // The slot identifiers are fresh for every clip mask; the record carries them as they are.
    auto fresh = recordOf(probe);
    // This has to stop the test on failure, because the next line dereferences the text of the
    // mask slot.
    ASSERT_TRUE(fresh.contains("maskSlotIDString") && fresh.contains("contentSlotIDString"));
    EXPECT_TRUE(platform::UUID::fromString(*fresh["maskSlotIDString"].string()).has_value());
    // Once both slots are erased, the remaining fields must match exactly, so an extra field fails
    // the comparison as surely as a missing one.
    fresh.erase("maskSlotIDString");
    fresh.erase("contentSlotIDString");
    EXPECT_EQ(fresh, expected);
}

TEST(ModelClassTable, ClipMaskModelSetters)
{
    // The default record is checked above; here every key is present with the values of a
    // clip mask whose slots were renamed.
    const std::vector<SetterCase<ClipMaskModel>> cases {
        {"zOrder", [](ClipMaskModel& m) { m.setZOrder(1); }},
        {"anchorPoint", [](ClipMaskModel& m) { m.setAnchorPoint(7); }},
        {"isLocked", [](ClipMaskModel& m) { m.setLocked(true); }},
        {"isVisible", [](ClipMaskModel& m) { m.setVisible(false); }},
        {"rotation", [](ClipMaskModel& m) { m.setRotation(0.5); }},
        {"shearX", [](ClipMaskModel& m) { m.setShearX(0.1); }},
        {"shearY", [](ClipMaskModel& m) { m.setShearY(0.2); }},
        {"rotationCenter",
            [](ClipMaskModel& m) {
                // The record after this call must differ from the default, in which both
                // coordinates are "nan".
                m.setRotationCenter({3, 4});
            }},
        {"offset",
            [](ClipMaskModel& m) {
                // Undo must bring back both coordinates in a single step, since the harness calls
                // undo() once and then compares the whole record.
                m.setOffset({5, 6});
            }},
        {"scale",
            [](ClipMaskModel& m) {
                // Running the case again writes the same 2 by 3 and must send no report.
                m.setScale({2, 3});
            }},
        {"overridesChildColours", [](ClipMaskModel& m) { m.setOverridesChildColours(true); }},
        {"colourOverrideJSON",
            [](ClipMaskModel& m) {
                // The second paint is set and the first left empty, the reverse of the group
                // table. The paint is a shared constant, so a repeated write compares equal.
                m.setColourOverride(ColorOverride {std::nullopt, tintedPaint});
            }},
        {"knockoutJSON", [](ClipMaskModel& m) { m.setKnockout(Knockout(true, Weighted<double>(1.0))); }},
        {"canPulse", [](ClipMaskModel& m) { m.setCanPulse(true); }},
        {"canRotate", [](ClipMaskModel& m) { m.setCanRotate(true); }},
        {"tags",
            [](ClipMaskModel& m) {
                // With two tags, the round trip also shows that a list of more than one entry
                // survives.
                m.setTags({"a", "b"});
            }},
        {"isValueDrivenShadingStep", [](ClipMaskModel& m) { m.setValueDrivenShadingStep(true); }},
        {"maskSlotIDString",
            [](ClipMaskModel& m) { m.setMaskSlotIDString("00000000-0000-0000-0000-00000000000A"); }},
        {"contentSlotIDString",
            [](ClipMaskModel& m) { m.setContentSlotIDString("00000000-0000-0000-0000-00000000000B"); }},
        {"parentLayerID", [](ClipMaskModel& m) { m.setParentLayerID(someID("LayerModel")); }},
        {"parentGroupID", [](ClipMaskModel& m) { m.setParentGroupID(someID("GroupModel")); }},
        {"clipMaskID", [](ClipMaskModel& m) { m.setClipMaskID(someID("ClipMaskModel")); }},
        {"clipRole", [](ClipMaskModel& m) { m.setClipRole(0); }},
    };
    // Passing no expected record skips only the default comparison. The key check, round trip,
    // clone, reports, undo and redo still run. The key check also fails if a case names a field
    // that clip masks lack, such as the group's name or parentAdornmentID.
    checkModelClass<ClipMaskModel>(std::nullopt, cases);
}

} // namespace
} // namespace OrvaneCore::DocumentTesting
