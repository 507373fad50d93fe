/*
 * Tests detaching a proxy, which replaces it with a group holding copies of what it showed. A
 * custom variant shows the sample symbol through its proxy, and each test sets a placement and a
 * layer override on that proxy before detaching it. The copies either keep the target's
 * coordinates or have the proxy's transforms baked in, depending on the flag passed to
 * detachProxy(). Refusal and undo are checked by comparing the encoded document before and after.
 */
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/Data.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::GroupModel;
using OrvaneCore::InstancePlacement;
using OrvaneCore::ProxyLayerOverride;
using OrvaneCore::ProxyModel;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;

// Gives the document's serialized data, so that one comparison covers the whole model. The result
// is empty if the package, its data entry or the contents are missing.
std::string encoded(OrvaneCore::OrvaneModelController& controller)
{
    const auto package = controller.makeFileWrapper();
    const auto* data = package ? package->child("data.json") : nullptr;
    return data && data->regularFileContents()
        ? std::string(platform::stringView(*data->regularFileContents()))
        : std::string();
}

// The sample symbol as the primary variant, shown through the proxy on a second variant's symbol
// layer; the sample's content centre is (35, 35) at every weight.
class ProxyDetachTest : public ::testing::Test {
protected:
    ProxyDetachTest()
    {
        primary = OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
        viewModel = document.open();
        // A custom variant comes with a layer that already holds a proxy, and at() throws if
        // either is absent. The z order of 3 is set so that it can be recognised on the detached
        // group.
        host = viewModel->addVariant(OrvaneViewModel::NewVariantKind::custom, false);
        hostLayer = host->primaryAlternate()->orderedLayers().at(0);
        proxy = hostLayer->childProxies().at(0);
        proxy->setZOrder(3);
        targetLayer = primary->primaryAlternate()->orderedLayers().at(0);
    }

    // Returns null unless the layer has exactly one group, so a detach that leaves several groups
    // behind fails too.
    std::shared_ptr<GroupModel> detachedGroup() const
    {
        const auto groups = hostLayer->childGroups();
        return groups.size() == 1 ? groups[0] : nullptr;
    }
    // Copies have new IDs, so they are found by the name they share with the original shape. The
    // result is null if there is no such copy.
    std::shared_ptr<OrvaneCore::ShapeModel> copied(const GroupModel& group, const std::string& name) const
    {
        for (const auto& shape : group.childShapes()) {
            if (shape->name() == name)
                return shape;
        }
        return nullptr;
    }
    // Replaces the proxy's whole set of overrides with this single entry for the target's first
    // layer.
    void overrideLayer(const Weighted<ProxyLayerOverride>& override)
    {
        proxy->setLayerOverrides({{targetLayer->id().stringValue(), override}});
    }

    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> primary;
    std::shared_ptr<OrvaneViewModel> viewModel;
    std::shared_ptr<OrvaneCore::VariantModel> host;
    std::shared_ptr<OrvaneCore::LayerModel> hostLayer;
    std::shared_ptr<ProxyModel> proxy;
    std::shared_ptr<OrvaneCore::LayerModel> targetLayer;
};

// One proxy points at the variant it sits in and the other at a variant without alternates, so
// neither has content to copy. A refused detach must leave the document as it was.
TEST_F(ProxyDetachTest, AProxyOfItsOwnAlternateOrOfNothingIsRefused)
{
    const auto own = document.controller->proxies()->newObject(std::nullopt, [&](ProxyModel& model) {
        model.setParentLayerID(hostLayer->id());
        model.setTargetID(host->id());
    });
    const auto empty = document.controller->variants()->newObject();
    const auto orphan = document.controller->proxies()->newObject(std::nullopt, [&](ProxyModel& model) {
        model.setParentLayerID(hostLayer->id());
        model.setTargetID(empty->id());
    });
    // Taken after both proxies exist, so that only the effect of the detach calls is compared.
    const std::string before = encoded(*document.controller);
    EXPECT_FALSE(viewModel->detachProxy(*own, true));
    EXPECT_FALSE(viewModel->detachProxy(*orphan, false));
    EXPECT_EQ(encoded(*document.controller), before);
}

// The proxy gets a scale of 2 and an override with an offset and a flip. With the flag false none
// of these may show in the group, the copied geometry or the nested proxy.
TEST_F(ProxyDetachTest, WithoutTheTransformTheCopiesKeepTheTargetsCoordinates)
{
    InstancePlacement placed;
    placed.scale = 2;
    proxy->setPlacement(Weighted(placed));
    overrideLayer(Weighted(ProxyLayerOverride {10, 0, 0, true, false}));
    const auto nested = document.controller->proxies()->newObject(std::nullopt, [&](ProxyModel& model) {
        model.setParentLayerID(targetLayer->id());
        model.setPlacement(Weighted(InstancePlacement {3, false, 1, 1, 0}));
    });
    const std::string before = encoded(*document.controller);
    // Grouping makes the detach a single undo step, so the one undo() below must bring everything
    // back.
    document.undo->beginUndoGrouping();
    EXPECT_TRUE(viewModel->detachProxy(*proxy, false));
    document.undo->endUndoGrouping();
    EXPECT_EQ(document.undo->undoActionName(), "Detach Proxy");

    EXPECT_TRUE(hostLayer->childProxies().empty());
    const auto group = detachedGroup();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name(), targetLayer->name());
    // The z order is not part of the transform, so the group takes it from the proxy even here.
    EXPECT_EQ(group->zOrder(), 3);
    EXPECT_EQ(group->scale(Weight::regular), (platform::Size {1, 1}));
    EXPECT_EQ(copied(*group, "Frame")->geometry(Weight::black),
        targetLayer->childShapes().at(0)->geometry(Weight::black));
    ASSERT_EQ(group->childProxies().size(), 1u);
    EXPECT_EQ(group->childProxies()[0]->placement(), nested->placement());

    document.undo->undo();
    EXPECT_EQ(encoded(*document.controller), before);
}

// Only Black has a placement of its own. The layer offset applies at each weight, so the two have
// to be combined separately per weight.
TEST_F(ProxyDetachTest, ThePlacementAndTheLayerOffsetAreBakedWeightByWeight)
{
    InstancePlacement black;
    black.scale = 2;
    black.offsetX = 10;
    proxy->setPlacement({true, {}, {}, black});
    overrideLayer(Weighted(ProxyLayerOverride {0, 5, 0, false, false}));
    document.controller->proxies()->newObject(std::nullopt, [&](ProxyModel& model) {
        model.setParentLayerID(targetLayer->id());
        model.setPlacement(Weighted(InstancePlacement {1, false, 4, 0, 0}));
    });
    const std::string before = encoded(*document.controller);
    document.undo->beginUndoGrouping();
    EXPECT_TRUE(viewModel->detachProxy(*proxy, true));
    document.undo->endUndoGrouping();
    document.undo->undo();
    EXPECT_EQ(encoded(*document.controller), before) << "the bake undoes with the rest";
    document.undo->redo();
    // Fetched only now because undo removed the group that the first detach made.
    const auto group = detachedGroup();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->offset(Weight::regular), (platform::Point {0, 5}));
    // The placement applies to content the override has already moved. Vertically the layer offset
    // of 5 is doubled to 10, and horizontally the placement's own offset gives 10.
    EXPECT_EQ(group->offset(Weight::black), (platform::Point {10, 10}));
    const auto dot = copied(*group, "Dot");
    EXPECT_EQ(dot->geometry(Weight::regular), ShapeGeometry::ellipse(platform::Rect::make(27, 27, 16, 16)));
    // The scale goes into the geometry about the origin: 27 becomes 54 and 16 becomes 32. The
    // offset stays on the group and must not be added here as well.
    EXPECT_EQ(dot->geometry(Weight::black), ShapeGeometry::ellipse(platform::Rect::make(54, 54, 32, 32)));
    // A proxy at the top of the layer scales with the content; the group carries the translation.
    const auto placement = group->childProxies().at(0)->placement();
    // The nested proxy's scale goes from 1 to 2 and its offset from 4 to 8. At Regular, where the
    // placement is the identity, both keep their values.
    EXPECT_EQ(placement.black, (InstancePlacement {2, false, 8, 0, 0}));
    EXPECT_EQ(placement.regular, (InstancePlacement {1, false, 4, 0, 0}));
}

// Both flips are stored at Black alone, yet they act differently, so the result must be checked at
// another weight too.
TEST_F(ProxyDetachTest, AnOverrideFlipMirrorsEveryWeightAPlacementFlipOnlyItsOwn)
{
    InstancePlacement flipped;
    flipped.flippedH = true;
    proxy->setPlacement({true, {}, {}, flipped});
    overrideLayer({true, {}, {}, ProxyLayerOverride {0, 0, 0, false, true}});
    EXPECT_TRUE(viewModel->detachProxy(*proxy, true));
    const auto group = detachedGroup();
    ASSERT_TRUE(group);
    // Mirrored vertically about the layer centre (y 35) at every weight, and horizontally about
    // the reference centre (x 35) at Black only.
    EXPECT_EQ(group->scale(Weight::ultralight), (platform::Size {1, -1}));
    // Mirroring about y 35 maps y to 70 - y, which is a scale of -1 with an offset of 70.
    EXPECT_EQ(group->offset(Weight::ultralight), (platform::Point {0, 70}));
    EXPECT_EQ(group->scale(Weight::black), (platform::Size {-1, -1}));
    EXPECT_EQ(group->offset(Weight::black), (platform::Point {70, 70}));
    // The mirrors are held by the group's scale and offset, so its geometry can stay linked
    // although its transform differs between weights.
    EXPECT_TRUE(group->linkGeometryAcrossWeights());
}

// The placement turns by 0.5 and the override by -0.5, which add up to 0. The rotation centre must
// still be kept and must follow the placement's offset.
TEST_F(ProxyDetachTest, OpposedRotationsCancelAboutThePlacedReferenceCentre)
{
    InstancePlacement turned;
    turned.rotation = 0.5;
    turned.offsetX = 10;
    proxy->setPlacement(Weighted(turned));
    overrideLayer(Weighted(ProxyLayerOverride {0, 0, -0.5, false, false}));
    EXPECT_TRUE(viewModel->detachProxy(*proxy, true));
    const auto transform = detachedGroup()->transform(Weight::regular);
    EXPECT_EQ(transform.rotation, 0);
    ASSERT_TRUE(transform.center);
    // The content centre of 35 is moved by the placement's offset of 10, giving 45. There is no
    // vertical offset, so y stays 35.
    EXPECT_NEAR(transform.center->x, 45, 1e-9);
    EXPECT_NEAR(transform.center->y, 35, 1e-9);
}

} // namespace
} // namespace OrvaneAppKit
