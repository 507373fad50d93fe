// Per model class: default record, round trip, clone and every setter's report, undo and redo
// (placed objects).

#include "ModelClassHarness.h"

#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/foundation/JSONValue.h"

#include <gtest/gtest.h>

namespace OrvaneCore::DocumentTesting {
namespace {

// Pins the stored form of four placed model classes as data. Each test hands checkModelClass the
// JSON record expected of a fresh object and a table that pairs a stored key with a lambda
// changing that field through its setter. The key is the stored name, which can differ from the
// setter's: setKind writes kindRaw. A lambda has to write something other than the default,
// because an equal write records and reports nothing. Links such as parentLayerID appear in the
// tables but not in the default records, since an unset link is left out.
TEST(ModelClassTable, AdornmentModel)
{
    checkModelClass<AdornmentModel>(record(R"({"name": "Adornment", "zOrder": 0, "isLocked": false,
            "kindRaw": "badgePlate", "placementJSON": "", "linkedAcrossWeights": true})"),
        {
            {"name", [](AdornmentModel& m) { m.setName("Badge"); }},
            {"zOrder", [](AdornmentModel& m) { m.setZOrder(2); }},
            {"isLocked", [](AdornmentModel& m) { m.setLocked(true); }},
            {"kindRaw", [](AdornmentModel& m) { m.setKind(AdornmentKind::enclosure); }},
            {"placementJSON",
                [](AdornmentModel& m) {
                    // One placement wrapped as a Weighted value. The stored text starts empty, so
                    // writing a placement at all turns the field from absent into present.
                    m.setPlacement(Weighted<InstancePlacement>(InstancePlacement {2, true, 1, 1, 0}));
                }},
            {"linkedAcrossWeights", [](AdornmentModel& m) { m.setLinkedAcrossWeights(false); }},
            {"parentLayerID", [](AdornmentModel& m) { m.setParentLayerID(someID("LayerModel")); }},
            {"parentGroupID", [](AdornmentModel& m) { m.setParentGroupID(someID("GroupModel")); }},
        });
}

TEST(ModelClassTable, ProxyModel)
{
    // An unset JSON-backed field is stored as empty text, as fitJSON and layerOverridesJSON are
    // here, while the unset targetID and targetAlternateID have no key at all. A new field has to
    // follow one of these two forms in the record.
    checkModelClass<ProxyModel>(record(R"({"name": "Proxy", "zOrder": 0, "isLocked": false, "fitJSON": "",
            "rotation": 0, "linkedAcrossWeights": true, "layerOverridesJSON": ""})"),
        {
            {"name", [](ProxyModel& m) { m.setName("Arrow"); }},
            {"zOrder", [](ProxyModel& m) { m.setZOrder(2); }},
            {"isLocked", [](ProxyModel& m) { m.setLocked(true); }},
            {"targetID", [](ProxyModel& m) { m.setTargetID(someID("VariantModel")); }},
            {"targetAlternateID", [](ProxyModel& m) { m.setTargetAlternateID(someID("AlternateModel")); }},
            {"fitJSON",
                [](ProxyModel& m) {
                    // The setter speaks of a placement, but the key stored and reported is
                    // fitJSON. Renaming either side alone would break this pairing.
                    m.setPlacement(Weighted<InstancePlacement>(InstancePlacement {2, false, 1, 1, 0}));
                }},
            {"rotation", [](ProxyModel& m) { m.setRotation(0.25); }},
            {"linkedAcrossWeights", [](ProxyModel& m) { m.setLinkedAcrossWeights(false); }},
            {"layerOverridesJSON",
                [](ProxyModel& m) {
                    // Overrides are keyed by the text of a model ID: the type name, a slash and a
                    // UUID. Each key holds one Weighted override.
                    m.setLayerOverrides({{"LayerModel/00000000-0000-0000-0000-000000000001",
                        Weighted<ProxyLayerOverride>(ProxyLayerOverride {1, 2, 0, true, false})}});
                }},
            {"parentLayerID", [](ProxyModel& m) { m.setParentLayerID(someID("LayerModel")); }},
            {"parentGroupID", [](ProxyModel& m) { m.setParentGroupID(someID("GroupModel")); }},
        });
}

TEST(ModelClassTable, SlashModel)
{
    // The strokeJSON entry writes the class's own slashStroke(), and that must still count as a
    // change because the stored text starts empty.
    checkModelClass<SlashModel>(
        record(R"({"name": "Slash", "zOrder": 0, "isLocked": false, "geometryJSON": "",
            "strokeJSON": "", "knockoutJSON": "", "naturalGeometryJSON": "", "linkedAcrossWeights": true})"),
        {
            {"name", [](SlashModel& m) { m.setName("Line"); }},
            {"zOrder", [](SlashModel& m) { m.setZOrder(2); }},
            {"isLocked", [](SlashModel& m) { m.setLocked(true); }},
            {"geometryJSON",
                [](SlashModel& m) {
                    m.setGeometry(Weighted<SlashGeometry>(SlashGeometry {1, 2, 3, 4}));
                }},
            {"strokeJSON", [](SlashModel& m) { m.setStroke(SlashModel::slashStroke()); }},
            {"knockoutJSON", [](SlashModel& m) { m.setKnockout(Knockout(true, Weighted<double>(2.0))); }},
            {"naturalGeometryJSON",
                [](SlashModel& m) {
                    // Same type as geometryJSON but a field of its own, so it gets other numbers
                    // than the 1, 2, 3, 4 written there.
                    m.setNaturalGeometry(Weighted<SlashGeometry>(SlashGeometry {0, 0, 10, 10}));
                }},
            {"linkedAcrossWeights", [](SlashModel& m) { m.setLinkedAcrossWeights(false); }},
            {"parentLayerID", [](SlashModel& m) { m.setParentLayerID(someID("LayerModel")); }},
            {"parentGroupID", [](SlashModel& m) { m.setParentGroupID(someID("GroupModel")); }},
        });
}

TEST(ModelClassTable, ImageModel)
{
    // JSON has no literal for NaN, so the absent rotation centre is written as the strings "nan".
    // Two defaults are not the zero or false one might expect: isVisible starts true and clipRole
    // starts at 1, which is why the table writes false and 0 to them.
    checkModelClass<ImageModel>(record(R"({"name": "Image", "zOrder": 0, "isLocked": false, "isVisible": true,
            "frame": [[0, 0], [100, 100]], "rotation": 0, "shearX": 0, "shearY": 0,
            "rotationCenter": ["nan", "nan"], "naturalSize": [0, 0], "clipRole": 1})"),
        {
            {"name", [](ImageModel& m) { m.setName("Photo"); }},
            {"zOrder", [](ImageModel& m) { m.setZOrder(2); }},
            {"isLocked", [](ImageModel& m) { m.setLocked(true); }},
            {"isVisible", [](ImageModel& m) { m.setVisible(false); }},
            {"frame", [](ImageModel& m) { m.setFrame(platform::Rect::make(1, 2, 3, 4)); }},
            {"rotation", [](ImageModel& m) { m.setRotation(0.5); }},
            {"shearX", [](ImageModel& m) { m.setShearX(0.1); }},
            {"shearY", [](ImageModel& m) { m.setShearY(0.2); }},
            {"rotationCenter",
                [](ImageModel& m) {
                    // The centre has to be finite on both axes. A pair with a NaN or infinite
                    // coordinate equals the absent default, so writing one would record no change
                    // and the entry would fail.
                    m.setRotationCenter({20, 20});
                }},
            {"imageFile",
                [](ImageModel& m) {
                    // One byte of content stands for the picture. The default record has no
                    // imageFile key, so this entry takes the field from missing to present.
                    m.setImageFile(KQFile::ModelFile("image", "photo.png", platform::Data {1}));
                }},
            {"naturalSize",
                [](ImageModel& m) {
                    m.setNaturalSize({640, 480});
                }},
            {"parentLayerID", [](ImageModel& m) { m.setParentLayerID(someID("LayerModel")); }},
            {"parentGroupID", [](ImageModel& m) { m.setParentGroupID(someID("GroupModel")); }},
            {"clipMaskID", [](ImageModel& m) { m.setClipMaskID(someID("ClipMaskModel")); }},
            {"clipRole", [](ImageModel& m) { m.setClipRole(0); }},
        });
}

} // namespace
} // namespace OrvaneCore::DocumentTesting
