// Capturing a document as a compile snapshot: what is kept and in which order, proxies and their
// targets, units, clip masks and their notes, slashes and adornments, the caller's closures,
// damaged documents whose containers are linked into cycles, and the shape cache that lets a
// capture share what an earlier one took.

#include "OrvaneCore/Compile/CompileSnapshotBuilder.h"
#include "OrvaneCore/Compile/SFSymbolCompiler.h"
#include "OrvaneCore/Compile/SnapshotShapeCache.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Document/tests/DocumentTestSupport.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/tests/ShapeTestSupport.h"
#include "OrvaneCore/Values/RawValueEnum.h"
#include "OrvaneCore/Values/ValueJSON.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace OrvaneCore {
namespace {

using DocumentTesting::TestController;
using platform::AffineTransform;
using platform::GraphicsPath;
using platform::Rect;

std::shared_ptr<TestController> documentController()
{
    auto controller = TestController::make();
    controller->registerCollection(KQFile::ModelCollection<ShapeModel>::create());
    return controller;
}

ShapeGeometry textGeometry()
{
    TextGeometry text;
    text.string = "Ag";
    text.fontSize = 20;
    text.baseline = {0, 20};
    return ShapeGeometry::text(text);
}

GraphicsPath square(double x)
{
    return GraphicsPath::rect(Rect::make(x, 0, 4, 4));
}

// The node at the index, which must be of that kind (the test fails by exception otherwise).
template<class Node> const Node& child(const std::vector<SnapshotNode>& nodes, std::size_t index)
{
    const Node* node = index < nodes.size() ? nodes[index].as<Node>() : nullptr;
    if (!node)
        throw std::logic_error("no node of that kind at " + std::to_string(index));
    return *node;
}

struct Capture : ::testing::Test {
    std::shared_ptr<TestController> controller = documentController();
    std::shared_ptr<AlternateModel> alternate = controller->make<AlternateModel>();
    std::shared_ptr<LayerModel> layer = newLayer(alternate, "Main", 0);

    std::shared_ptr<LayerModel> newLayer(
        const std::shared_ptr<AlternateModel>& owner, std::string name, int zOrder)
    {
        auto made = controller->make<LayerModel>();
        made->setName(std::move(name));
        made->setZOrder(zOrder);
        made->setAlternate(owner);
        return made;
    }

    template<class Container>
    std::shared_ptr<ShapeModel> newShape(
        const std::shared_ptr<Container>& parent, std::string name, int zOrder = 0)
    {
        auto shape = controller->make<ShapeModel>();
        shape->setName(std::move(name));
        shape->setZOrder(zOrder);
        shape->setGeometry(ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10)));
        shape->home(parent);
        return shape;
    }

    template<class Container>
    std::shared_ptr<GroupModel> newGroup(const std::shared_ptr<Container>& parent, int zOrder = 0)
    {
        auto group = controller->make<GroupModel>();
        group->setZOrder(zOrder);
        group->home(parent);
        return group;
    }

    std::shared_ptr<ProxyModel> newProxy(const std::shared_ptr<LayerModel>& parent)
    {
        auto proxy = controller->make<ProxyModel>();
        proxy->home(parent);
        return proxy;
    }

    std::shared_ptr<ClipMaskModel> newClip()
    {
        auto clip = controller->make<ClipMaskModel>();
        clip->home(layer);
        return clip;
    }

    std::shared_ptr<ShapeModel> maskShape(const std::shared_ptr<ClipMaskModel>& clip, std::string name)
    {
        auto shape = newShape(layer, std::move(name));
        shape->home(clip, 0);
        return shape;
    }

    CompileSnapshot capture(CompileSnapshotBuilder::Transform transform = {},
        CompileSnapshotBuilder::TextOutline textOutline = {})
    {
        return CompileSnapshotBuilder::snapshot(alternate, std::move(transform), std::move(textOutline));
    }

    const SnapshotLayer& onlyLayer(const CompileSnapshot& snapshot)
    {
        EXPECT_EQ(snapshot.alternate->layers.size(), 1U);
        return *snapshot.alternate->layers.front();
    }
};

TEST_F(Capture, KeepsVisibleLayersInZOrderWithTheAlternatesMetrics)
{
    auto variant = controller->make<VariantModel>();
    variant->setNameSuffix(".fill");
    alternate->setParentVariant(variant);
    alternate->setBaseline(80);
    alternate->setLeftMargin(Weighted<double> {true, 1, 2, 3});
    layer->setZOrder(5);
    newLayer(alternate, "Below", 1);
    newLayer(alternate, "Hidden", 3)->setVisible(false);

    const CompileSnapshot snapshot = capture();
    ASSERT_NE(snapshot.alternate, nullptr);
    EXPECT_EQ(snapshot.alternate->id, alternate->id());
    EXPECT_EQ(snapshot.alternates.at(alternate->id()), snapshot.alternate);
    EXPECT_EQ(snapshot.alternate->nameSuffix, ".fill");
    EXPECT_EQ(snapshot.alternate->baseline, 80);
    EXPECT_EQ(snapshot.alternate->leftMargin, (Weighted<double> {true, 1, 2, 3}));
    EXPECT_EQ(snapshot.alternate->rightMargin, Weighted<double> {0.0});
    EXPECT_FALSE(snapshot.alternate->customRotationAnchor.has_value());
    EXPECT_FALSE(snapshot.hasTextOutliner);
    ASSERT_EQ(snapshot.alternate->layers.size(), 2U);
    EXPECT_EQ(snapshot.alternate->layers[0]->name, "Below");
    EXPECT_EQ(snapshot.alternate->layers[1]->name, "Main");

    for (const auto& each : alternate->layers())
        each->setVisible(false);
    EXPECT_TRUE(capture().alternate->layers.empty());
}

TEST_F(Capture, OrdersChildrenByZOrderKindsFirstAndDropsHiddenContainersWholly)
{
    auto shape = newShape(layer, "Square", 2);
    shape->setLocked(true);
    auto group = newGroup(layer, 2);
    auto hiddenGroup = newGroup(layer, 1);
    hiddenGroup->setVisible(false);
    auto hiddenProxy = controller->make<ProxyModel>();
    hiddenProxy->home(hiddenGroup);
    auto elsewhere = controller->make<AlternateModel>();
    hiddenProxy->setTargetAlternate(elsewhere);
    auto early = newShape(group, "Early", 0);
    auto hiddenShape = newShape(group, "Hidden", 0);
    hiddenShape->setVisible(false);

    const CompileSnapshot snapshot = capture();
    const auto& children = onlyLayer(snapshot).children;
    ASSERT_EQ(children.size(), 2U);
    EXPECT_EQ(children[0].kind(), SnapshotNode::Kind::group);
    EXPECT_EQ(child<SnapshotShape>(children, 1).name, "Square");
    EXPECT_EQ(child<SnapshotGroup>(children, 0).children.size(), 1U);
    EXPECT_FALSE(child<SnapshotGroup>(children, 0).unit.has_value());
    EXPECT_EQ(snapshot.alternates.size(), 1U) << "the proxy in the hidden group enqueued nothing";

    auto first = newShape(layer, "A", 7);
    auto second = newShape(layer, "B", 7);
    const bool firstListedFirst = KQFile::textOrderLess(first->id(), second->id());
    const CompileSnapshot again = capture();
    const auto& tied = onlyLayer(again).children;
    ASSERT_EQ(tied.size(), 4U);
    EXPECT_EQ(child<SnapshotShape>(tied, 2).name, firstListedFirst ? "A" : "B");
    EXPECT_EQ(child<SnapshotShape>(tied, 3).name, firstListedFirst ? "B" : "A");
}

TEST_F(Capture, ShapesCarryTheirWeightsTransformsAndTextOutlines)
{
    auto box = newShape(layer, "Box");
    box->setLinkGeometryAcrossWeightsFlag(false);
    box->setGeometry(ShapeGeometry::rectangle(Rect::make(0, 0, 14, 14)), Weight::black);
    auto text = newShape(layer, "Label", 1);
    text->setGeometry(textGeometry());

    const auto transform = [](const ShapeModel&, Weight weight) {
        return AffineTransform::translation(static_cast<double>(caseIndex(weight)), 0);
    };
    const auto outliner = [](const ShapeModel&, Weight weight) -> std::optional<GraphicsPath> {
        if (weight == Weight::regular)
            return std::nullopt;
        return square(static_cast<double>(caseIndex(weight)));
    };
    const CompileSnapshot snapshot = capture(transform, outliner);
    EXPECT_TRUE(snapshot.hasTextOutliner);
    const auto& children = onlyLayer(snapshot).children;
    const SnapshotShape& captured = child<SnapshotShape>(children, 0);
    // Only the weight with geometry of its own is copied; the others read the base.
    EXPECT_EQ(captured.geometryByWeight.size(), 1U);
    EXPECT_EQ(captured.geometryFor(Weight::black), ShapeGeometry::rectangle(Rect::make(0, 0, 14, 14)));
    EXPECT_EQ(captured.geometryFor(Weight::regular), captured.geometry);
    EXPECT_EQ(captured.geometryFor(Weight::ultralight), captured.geometry);
    EXPECT_EQ(captured.transforms.black, AffineTransform::translation(2, 0));
    EXPECT_TRUE(captured.textOutlines.empty());
    EXPECT_TRUE(captured.hasTextOutliner);

    const SnapshotShape& label = child<SnapshotShape>(children, 1);
    EXPECT_EQ(label.textOutlines.size(), 2U);
    EXPECT_FALSE(label.textOutlines.contains(Weight::regular));
    EXPECT_EQ(label.textOutlines.at(Weight::black), square(2));

    SnapshotShape partial = captured;
    partial.geometryByWeight.erase(Weight::black);
    EXPECT_EQ(partial.geometryFor(Weight::black), partial.geometry);

    const CompileSnapshot unplaced = capture();
    const SnapshotShape& plain = child<SnapshotShape>(onlyLayer(unplaced).children, 0);
    EXPECT_EQ(plain.transforms, PerWeight<AffineTransform>::repeating(AffineTransform::identity()));
    EXPECT_FALSE(plain.hasTextOutliner);
}

TEST_F(Capture, ProxyTargetsAreCapturedOnceEvenInCycles)
{
    auto other = controller->make<AlternateModel>();
    auto otherLayer = newLayer(other, "Other", 0);
    newProxy(layer)->setTargetAlternate(other);
    newProxy(layer)->setTargetAlternate(other);
    newProxy(otherLayer)->setTargetAlternate(alternate);
    newProxy(layer)->setTargetAlternate(alternate);
    auto variant = controller->make<VariantModel>();
    auto primary = controller->make<AlternateModel>();
    primary->setParentVariant(variant);
    newProxy(otherLayer)->setTarget(variant);
    newProxy(otherLayer);

    const CompileSnapshot snapshot = capture();
    EXPECT_EQ(snapshot.alternates.size(), 3U);
    const auto& children = onlyLayer(snapshot).children;
    ASSERT_EQ(children.size(), 3U);
    std::size_t towardsOther = 0;
    for (const SnapshotNode& node : children) {
        if (node.as<SnapshotProxy>()->targetID == other->id())
            ++towardsOther;
    }
    EXPECT_EQ(towardsOther, 2U);
    const auto& otherChildren = snapshot.alternates.at(other->id())->layers.at(0)->children;
    ASSERT_EQ(otherChildren.size(), 3U);
    std::vector<std::optional<KQFile::ModelID>> targets;
    for (const SnapshotNode& node : otherChildren) {
        targets.push_back(node.as<SnapshotProxy>()->targetID);
        EXPECT_EQ(node.as<SnapshotProxy>()->placement, Weighted<InstancePlacement> {});
    }
    EXPECT_EQ(std::count(targets.begin(), targets.end(), std::optional(primary->id())), 1);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), std::optional<KQFile::ModelID>()), 1);
}

TEST_F(Capture, ClipMasksJoinTheirMembersOutlinesAndNoteSkippedText)
{
    auto clip = newClip();
    clip->setOverridesChildColours(true);
    clip->setColourOverride(ColorOverride {.fill = Paint::noneEverywhere(), .stroke = std::nullopt});
    maskShape(clip, "Square");
    auto label = maskShape(clip, "Label");
    label->setGeometry(textGeometry());
    auto maskGroup = newGroup(layer);
    maskGroup->home(clip, 0);
    auto nested = newShape(maskGroup, "Nested");
    nested->setClipRole(1);
    newShape(maskGroup, "HiddenNested")->setVisible(false);
    newShape(layer, "Content")->home(clip, 1);

    const auto transform = [](const ShapeModel&, Weight) { return AffineTransform::translation(100, 0); };
    const CompileSnapshot withoutOutliner = capture(transform);
    const SnapshotClip& captured = child<SnapshotClip>(onlyLayer(withoutOutliner).children, 0);
    ASSERT_TRUE(captured.unit.has_value());
    EXPECT_EQ(captured.unit->name, "Clipping Group");
    EXPECT_EQ(captured.unit->id, clip->id());
    ASSERT_EQ(captured.content.size(), 1U);
    EXPECT_EQ(child<SnapshotShape>(captured.content, 0).name, "Content");
    EXPECT_EQ(captured.maskNotes,
        std::vector<std::string> {
            "Text “Label” in a clipping mask was skipped: this compile has no text outliner, "
            "so its glyphs can't shape the mask. Export through the document — its view "
            "model supplies text outlines."});
    ASSERT_EQ(captured.mask.size(), 3U);
    const GraphicsPath box = GraphicsPath::rect(Rect::make(100, 0, 10, 10));
    platform::GraphicsPathBuilder twoBoxes;
    twoBoxes.addPath(box).addPath(box);
    EXPECT_EQ(captured.mask.at(Weight::black), twoBoxes.build()) << "the square and the nested shape";

    const auto outliner = [](const ShapeModel&, Weight) -> std::optional<GraphicsPath> { return square(0); };
    const CompileSnapshot withOutliner = capture({}, outliner);
    const SnapshotClip& outlined = child<SnapshotClip>(onlyLayer(withOutliner).children, 0);
    EXPECT_TRUE(outlined.maskNotes.empty());
    EXPECT_EQ(outlined.mask.at(Weight::regular).elementCount(), 3 * box.elementCount());
}

TEST_F(Capture, AClipWithoutVisibleMaskMembersHasThreeEmptyMasks)
{
    auto clip = newClip();
    maskShape(clip, "Hidden")->setVisible(false);
    const CompileSnapshot snapshot = capture();
    const SnapshotClip& captured = child<SnapshotClip>(onlyLayer(snapshot).children, 0);
    EXPECT_FALSE(captured.unit.has_value());
    ASSERT_EQ(captured.mask.size(), 3U);
    for (const auto& [weight, path] : captured.mask)
        EXPECT_TRUE(path.isEmpty());
}

TEST_F(Capture, SlashesBecomeLineShapesAndAdornmentsTheirDefinitions)
{
    auto slash = controller->make<SlashModel>();
    slash->home(layer);
    auto variable = controller->make<SlashModel>();
    variable->setZOrder(1);
    variable->setGeometry(Weighted<SlashGeometry> {true, {0, 0, 5, 5}, {0, 0, 10, 10}, {0, 0, 20, 20}});
    variable->home(layer);
    auto bare = controller->make<AdornmentModel>();
    bare->setZOrder(2);
    bare->home(layer);

    const auto moving = [](const ShapeModel&, Weight) { return AffineTransform::translation(7, 7); };
    const CompileSnapshot snapshot = capture(moving);
    const auto& children = onlyLayer(snapshot).children;
    ASSERT_EQ(children.size(), 3U);
    const SnapshotShape& line = *child<SnapshotSlash>(children, 0).shape;
    EXPECT_EQ(line.name, "Shape");
    EXPECT_EQ(line.id, (KQFile::ModelID {ShapeModel::modelType(), slash->id().uuid}));
    for (Weight weight : allWeights)
        EXPECT_EQ(line.geometryFor(weight), ShapeGeometry::line({60, 10}, {10, 60}));
    EXPECT_EQ(line.transforms, PerWeight<AffineTransform>::repeating(AffineTransform::identity()));
    EXPECT_EQ(line.fill, Paint::noneEverywhere());
    EXPECT_FALSE(line.knockout.enabled);

    const SnapshotShape& varied = *child<SnapshotSlash>(children, 1).shape;
    EXPECT_EQ(varied.geometryFor(Weight::ultralight), ShapeGeometry::line({0, 0}, {5, 5}));
    EXPECT_EQ(varied.geometryFor(Weight::black), ShapeGeometry::line({0, 0}, {20, 20}));
    EXPECT_EQ(child<SnapshotAdornment>(children, 2).definition, nullptr);

    const auto detached = CompileSnapshotBuilder::makeSlash(
        Weighted<SlashGeometry> {}, SlashModel::slashStroke(), Knockout::none(), std::nullopt);
    EXPECT_EQ(detached->shape->id.type, ShapeModel::modelType());
}

// Damaged documents can link containers into cycles; the capture must end, leave out the repeated
// container and say so once.
TEST_F(Capture, ContainersLinkedInsideThemselvesAreLeftOutOnce)
{
    auto outer = newGroup(layer);
    auto inner = newGroup(outer);
    newShape(inner, "Deep");
    outer->setParentGroupID(inner->id());
    auto self = newGroup(layer, 1);
    self->setParentGroupID(self->id());

    CompileSnapshotBuilder builder;
    const auto captured = builder.makeLayer(*layer);
    ASSERT_EQ(captured->children.size(), 2U);
    const SnapshotGroup& outerNode = child<SnapshotGroup>(captured->children, 0);
    ASSERT_EQ(outerNode.children.size(), 1U);
    const SnapshotGroup& innerNode = child<SnapshotGroup>(outerNode.children, 0);
    ASSERT_EQ(innerNode.children.size(), 1U) << "the shape stays, the repeated outer group is left out";
    EXPECT_EQ(innerNode.children[0].kind(), SnapshotNode::Kind::shape);
    EXPECT_TRUE(child<SnapshotGroup>(captured->children, 1).children.empty());
    EXPECT_EQ(builder.repeatedContainers(), (std::vector {outer->id(), self->id()}));
    EXPECT_NE(builder.makeGroup(*outer), nullptr) << "a later capture of the same group is not a repeat";
}

TEST_F(Capture, ClipMasksAndDefinitionsLinkedInsideThemselvesAreLeftOut)
{
    auto clip = newClip();
    clip->setClipMaskID(clip->id());
    auto maskGroup = newGroup(layer);
    maskGroup->home(clip, 0);
    newShape(maskGroup, "Mask");
    maskGroup->setParentGroupID(maskGroup->id());

    auto holder = newGroup(layer, 1);
    auto adornment = controller->make<AdornmentModel>();
    adornment->home(holder);
    holder->setParentAdornment(adornment);

    CompileSnapshotBuilder builder;
    const auto captured = builder.makeLayer(*layer);
    ASSERT_EQ(captured->children.size(), 2U);
    const SnapshotClip& clipNode = child<SnapshotClip>(captured->children, 0);
    EXPECT_TRUE(clipNode.content.empty());
    EXPECT_EQ(clipNode.mask.at(Weight::regular), GraphicsPath::rect(Rect::make(0, 0, 10, 10)));
    const SnapshotGroup& holderNode = child<SnapshotGroup>(captured->children, 1);
    ASSERT_EQ(holderNode.children.size(), 1U);
    EXPECT_EQ(child<SnapshotAdornment>(holderNode.children, 0).definition, nullptr);
    EXPECT_EQ(builder.repeatedContainers(), (std::vector {maskGroup->id(), clip->id(), holder->id()}));
}

// The group's offset places the shapes in it, as the editor's container placements do.
TEST_F(Capture, AShapeCacheSharesUnchangedShapesAndCapturesChangedOnesAfresh)
{
    auto group = newGroup(layer);
    auto box = newShape(group, "Box");
    auto still = newShape(layer, "Still", 1);
    const auto placement = [&group](const ShapeModel& shape, Weight) {
        return shape.parentGroupID()
            ? AffineTransform::translation(group->offset(Weight::regular).x, group->offset(Weight::regular).y)
            : AffineTransform::identity();
    };
    SnapshotShapeCache shapes;
    const auto captureWith = [&](SnapshotShapeCache* cache) {
        return CompileSnapshotBuilder::snapshot(alternate, placement, {}, cache);
    };
    const auto boxIn = [](const CompileSnapshot& snapshot) {
        const auto& group = child<SnapshotGroup>(snapshot.alternate->layers.front()->children, 0);
        return std::get<std::shared_ptr<const SnapshotShape>>(group.children.at(0).payload);
    };
    const auto stillIn = [](const CompileSnapshot& snapshot) {
        return std::get<std::shared_ptr<const SnapshotShape>>(
            snapshot.alternate->layers.front()->children.at(1).payload);
    };

    CompileSnapshot previous = captureWith(&shapes);
    EXPECT_EQ(shapes.counts(), (SnapshotShapeCache::Counts {.reused = 0, .captured = 2}));
    const CompileSnapshot unchanged = captureWith(&shapes);
    EXPECT_EQ(boxIn(unchanged), boxIn(previous));
    EXPECT_EQ(stillIn(unchanged), stillIn(previous));
    EXPECT_EQ(shapes.counts(), (SnapshotShapeCache::Counts {.reused = 2, .captured = 2}));

    Paint secondary;
    secondary.hierarchical = TierAssignment::secondary;
    const struct {
        const char* edit;
        std::function<void()> apply;
    } edits[] {{"a fill", [&] { box->setFill(secondary); }},
        {"the undo of the fill", [&] { controller->undo().undo(); }},
        {"a move that the link takes to every weight",
            [&] { box->applyGeometryDelta(AffineTransform::translation(3, 0), Weight::black); }},
        {"the container's placement",
            [&] {
                group->setOffset({5, 7});
            }},
        {"an unlinked Black edit", [&] {
             box->setLinkGeometryAcrossWeights(false);
             box->setGeometry(ShapeGeometry::rectangle(Rect::make(0, 0, 14, 14)), Weight::black);
         }}};
    for (const auto& [edit, apply] : edits) {
        apply();
        const CompileSnapshot next = captureWith(&shapes);
        EXPECT_NE(boxIn(next), boxIn(previous)) << edit;
        EXPECT_EQ(stillIn(next), stillIn(previous)) << edit;
        // What was captured afresh is what a capture without the cache finds.
        const CompileSnapshot uncached = captureWith(nullptr);
        const SnapshotShape& cached = *boxIn(next);
        const SnapshotShape& fresh = *boxIn(uncached);
        EXPECT_EQ(cached.geometryByWeight, fresh.geometryByWeight) << edit;
        EXPECT_EQ(cached.fill, fresh.fill) << edit;
        EXPECT_EQ(cached.transforms, fresh.transforms) << edit;
        previous = next;
    }
    EXPECT_EQ(boxIn(previous)->transforms.black, AffineTransform::translation(5, 7));
    EXPECT_EQ(
        boxIn(previous)->geometryFor(Weight::black), ShapeGeometry::rectangle(Rect::make(0, 0, 14, 14)));
}

// A capture of many shapes copies their geometry in side by side once it has visited them all:
// every shape, captured afresh after a move or shared from the cache, carries its own geometry.
TEST_F(Capture, EveryShapeOfALargeCaptureCarriesItsOwnGeometry)
{
    std::vector<std::shared_ptr<ShapeModel>> boxes;
    for (int index = 0; index < 40; ++index) {
        auto box = newShape(layer, "Box " + std::to_string(index), index);
        box->setGeometry(ShapeGeometry::rectangle(Rect::make(index * 12, index, 10, 4 + index)));
        boxes.push_back(box);
    }
    SnapshotShapeCache shapes;
    const auto expectGeometryOfEveryBox = [&](const char* when) {
        const CompileSnapshot snapshot = CompileSnapshotBuilder::snapshot(alternate, {}, {}, &shapes);
        const auto& children = onlyLayer(snapshot).children;
        ASSERT_EQ(children.size(), boxes.size()) << when;
        for (std::size_t index = 0; index < boxes.size(); ++index) {
            const SnapshotShape& captured = child<SnapshotShape>(children, index);
            EXPECT_EQ(captured.name, boxes[index]->name()) << when;
            EXPECT_EQ(captured.geometry, boxes[index]->geometry()) << when << ", " << captured.name;
        }
    };
    expectGeometryOfEveryBox("first capture");
    for (std::size_t index = 0; index < boxes.size(); index += 2)
        boxes[index]->applyGeometryDelta(AffineTransform::translation(3, 5), Weight::regular);
    expectGeometryOfEveryBox("after moving every other box");
}

// A document whose stored texts nothing has read yet, as one just opened: every shape captures the
// geometry its texts read as, at every weight, identifiers included, whether the weights are node
// values to put on the Regular path, an override of another structure that falls back to Regular
// (reported once, on the capturing thread), a text that does not read, or none.
TEST_F(Capture, AShapeOfADocumentNothingHasReadCapturesWhatItsTextsReadAs)
{
    using namespace ShapeTesting;
    const ShapeGeometry triangle = pathOf({polygon({{0, 0}, {10, 0}, {5, 8}})});
    const ShapeGeometry twoSquares
        = pathOf({polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}), polygon({{6, 0}, {9, 0}, {9, 3}, {6, 3}})});
    // An override stored with a path "geometry" of its own, as an older writer stored it; the
    // reader conforms it to Regular's structure and falls back to Regular where it cannot.
    const auto pathOverrideText = [&](const ShapeGeometry& own) {
        PerWeightShapeValues values;
        const ShapeGeometry marker = ShapeGeometry::rectangle(Rect::make(1, 2, 3, 4));
        values.set(overrideOf(marker), Weight::black);
        std::string text = encodeValueJSON(values);
        const std::string markerText = encodeValueJSON(marker);
        text.replace(text.find(markerText), markerText.size(), encodeValueJSON(own));
        return text;
    };
    struct Stored {
        std::string name;
        std::string geometry;
        std::string weights;
    };
    std::vector<Stored> stored;
    for (int index = 0; index < 40; ++index) {
        auto shape = newShape(layer, "Shape " + std::to_string(index), index);
        const ShapeGeometry regular = triangle.applying(AffineTransform::translation(index, 0));
        switch (index % 5) {
        case 0:
            shape->setMasterGeometries(regular, regular.applying(AffineTransform::scale(0.5, 0.5)),
                regular.applying(AffineTransform::scale(2, 2)));
            break;
        case 1:
            shape->setGeometry(regular);
            shape->setWeightValuesJSON(JSONText(pathOverrideText(twoSquares)));
            break;
        case 2:
            shape->setGeometry(regular);
            shape->setWeightValuesJSON(JSONText(pathOverrideText(triangle)));
            break;
        case 3:
            shape->setGeometryJSON(JSONText("{not json"));
            shape->setWeightValuesJSON(JSONText("[1,"));
            break;
        default:
            shape->setGeometry(ShapeGeometry::ellipse(Rect::make(index, 0, 5, 5)));
            break;
        }
        // New text objects of the same content, as a read of the file gives: no model memo and no
        // thread's recent value answers them. (The setter keeps a text equal to the one stored.)
        const JSONText geometry(std::string(shape->geometryJSON().text()));
        const JSONText weights(std::string(shape->weightValuesJSON().text()));
        shape->setGeometryJSON(JSONText());
        shape->setWeightValuesJSON(JSONText());
        shape->setGeometryJSON(geometry);
        shape->setWeightValuesJSON(weights);
        stored.push_back({shape->name(), shape->geometryJSON().text(), shape->weightValuesJSON().text()});
    }
    DecodeCache::shared().removeAll();
    DecodeCache::forgetRecentValuesEverywhere();
    std::vector<std::string> reports;
    const auto capturing = std::this_thread::get_id();
    ShapeModel::setTopologyConformHandler(
        [&](const ShapeModel& shape, Weight weight, const TopologyConform& conform) {
            EXPECT_EQ(std::this_thread::get_id(), capturing);
            reports.push_back(shape.name() + " " + std::string(rawValue(weight)) + " " + conform.text());
        });
    const CompileSnapshot snapshot = capture();
    ShapeModel::setTopologyConformHandler({});

    // What each shape's texts read as on their own, one shape at a time.
    const auto children = onlyLayer(snapshot).children;
    ASSERT_EQ(children.size(), stored.size());
    std::vector<std::string> expectedReports;
    for (std::size_t index = 0; index < stored.size(); ++index) {
        const SnapshotShape& captured = child<SnapshotShape>(children, index);
        ASSERT_EQ(captured.name, stored[index].name);
        ShapeModel alone(KQFile::ModelID::random(ShapeModel::modelType()));
        alone.setGeometryJSON(JSONText(stored[index].geometry));
        alone.setWeightValuesJSON(JSONText(stored[index].weights));
        ShapeModel::setTopologyConformHandler(
            [&](const ShapeModel&, Weight weight, const TopologyConform& conform) {
                expectedReports.push_back(
                    captured.name + " " + std::string(rawValue(weight)) + " " + conform.text());
            });
        std::map<Weight, std::string> expectedWeights;
        for (Weight weight : {Weight::ultralight, Weight::black}) {
            if (const auto own = alone.overrideGeometry(weight))
                expectedWeights.emplace(weight, encodeValueJSON(*own));
        }
        ShapeModel::setTopologyConformHandler({});
        EXPECT_EQ(encodeValueJSON(captured.geometry), encodeValueJSON(alone.geometry())) << captured.name;
        std::map<Weight, std::string> capturedWeights;
        for (const auto& [weight, geometry] : captured.geometryByWeight)
            capturedWeights.emplace(weight, encodeValueJSON(geometry));
        EXPECT_EQ(capturedWeights, expectedWeights) << captured.name;
        EXPECT_EQ(!expectedWeights.empty(), index % 5 < 3) << captured.name;
    }
    EXPECT_EQ(reports, expectedReports);
    EXPECT_EQ(reports.size(), 8U) << "one fallback for each shape with an override of two squares";
}

// A capture of an unchanged document is the alternate's last capture, its shapes all counted as
// reused; every change of the document, undo and redo included, captures afresh what a capture
// without the cache finds.
TEST_F(Capture, AShapeCacheAnswersAnUnchangedDocumentWithItsLastCapture)
{
    auto box = newShape(layer, "Box");
    newShape(layer, "Still", 1);
    SnapshotShapeCache shapes;
    const auto capture = [&] { return CompileSnapshotBuilder::snapshot(alternate, {}, {}, &shapes); };
    const auto boxIn = [](const CompileSnapshot& snapshot) {
        return std::get<std::shared_ptr<const SnapshotShape>>(
            snapshot.alternate->layers.front()->children.at(0).payload);
    };

    CompileSnapshot previous = capture();
    const Paint original = boxIn(previous)->fill;
    EXPECT_EQ(capture().alternate, previous.alternate);
    EXPECT_EQ(shapes.counts(), (SnapshotShapeCache::Counts {.reused = 2, .captured = 2}));
    const auto placed = CompileSnapshotBuilder::snapshot(
        alternate, [](const ShapeModel&, Weight) { return AffineTransform::translation(1, 0); }, {}, &shapes);
    EXPECT_NE(placed.alternate, previous.alternate) << "a capture with a transform is not one without";
    EXPECT_EQ(boxIn(placed)->transforms.regular, AffineTransform::translation(1, 0));

    Paint secondary;
    secondary.hierarchical = TierAssignment::secondary;
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] {
        {"a fill", [&] { box->setFill(secondary); }},
        {"the undo of the fill", [&] { controller->undo().undo(); }},
        {"its redo", [&] { controller->undo().redo(); }},
        {"a change with undo off", [&] { controller->disableUndo([&] { box->setName("Renamed"); }); }},
        {"a new shape", [&] { newShape(layer, "Added", 2); }},
        {"a layer's name", [&] { layer->setName("Renamed"); }},
    };
    for (const auto& [change, apply] : changes) {
        previous = capture();
        apply();
        const CompileSnapshot next = capture();
        EXPECT_NE(next.alternate, previous.alternate) << change;
        EXPECT_EQ(capture().alternate, next.alternate) << change;
        const CompileSnapshot uncached = CompileSnapshotBuilder::snapshot(alternate);
        EXPECT_EQ(boxIn(next)->fill, boxIn(uncached)->fill) << change;
        EXPECT_EQ(boxIn(next)->name, boxIn(uncached)->name) << change;
        EXPECT_EQ(next.alternate->layers.front()->children.size(),
            uncached.alternate->layers.front()->children.size())
            << change;
        EXPECT_EQ(next.alternate->layers.front()->name, uncached.alternate->layers.front()->name) << change;
    }

    // An undo right after a capture shows in the next one.
    box->setFill(original);
    EXPECT_EQ(boxIn(capture())->fill, original);
    controller->undo().undo();
    EXPECT_EQ(boxIn(capture())->fill, secondary);
}

// Everything a capture holds of its shape nodes and clip masks, in drawing order, to compare a
// capture built on an earlier one with one taken afresh.
std::string describeNodes(const std::vector<SnapshotNode>& nodes)
{
    std::string text = "[";
    for (const SnapshotNode& node : nodes) {
        if (const auto* shape = node.as<SnapshotShape>()) {
            text += shape->id.stringValue() + " " + shape->name + " " + encodeValueJSON(shape->fill) + " "
                + encodeValueJSON(shape->geometryFor(Weight::regular)) + " "
                + encodeValueJSON(shape->geometryFor(Weight::black)) + " "
                + std::to_string(shape->transforms.black.tx) + ";";
        } else if (const auto* group = node.as<SnapshotGroup>()) {
            text += "group " + describeNodes(group->children);
        } else if (const auto* clip = node.as<SnapshotClip>()) {
            text += "clip ";
            for (const auto& [weight, mask] : clip->mask)
                text += std::to_string(mask.boundingBox().width()) + " ";
            text += describeNodes(clip->content);
        }
    }
    return text + "]";
}

// A capture after edits of shapes' own values builds on the last one: it reads the edited shapes
// alone and is what a capture taken afresh finds. Any other change (a shape's place in the
// drawing order or its visibility, a container's setting, a shape drawn into a clip mask, a new
// shape) has the capture read every shape again.
TEST_F(Capture, AShapeCacheReadsOnlyTheShapesWhoseOwnValuesChanged)
{
    std::vector<std::shared_ptr<ShapeModel>> loose;
    for (int index = 0; index < 6; ++index)
        loose.push_back(newShape(layer, "Loose " + std::to_string(index), index));
    auto group = newGroup(layer, 10);
    auto grouped = newShape(group, "Grouped");
    auto clip = newClip();
    clip->setZOrder(11);
    auto mask = maskShape(clip, "Mask");
    auto clipped = newShape(layer, "Clipped", 12);
    clipped->home(clip, 1);
    const auto placement = [&group](const ShapeModel& shape, Weight) {
        return shape.parentGroupID() ? AffineTransform::translation(group->offset(Weight::regular).x, 0)
                                     : AffineTransform::identity();
    };
    SnapshotShapeCache shapes;
    const auto capture = [&] { return CompileSnapshotBuilder::snapshot(alternate, placement, {}, &shapes); };
    const auto fresh = [&] { return CompileSnapshotBuilder::snapshot(alternate, placement, {}); };
    const auto describe = [](const CompileSnapshot& snapshot) {
        return describeNodes(snapshot.alternate->layers.front()->children);
    };
    capture();
    const std::int64_t all = shapes.visited();
    ASSERT_EQ(all, 8) << "the mask is read for its outline alone";

    Paint secondary;
    secondary.hierarchical = TierAssignment::secondary;
    const auto moved = [](double by) { return ShapeGeometry::rectangle(Rect::make(by, 0, 10, 10)); };
    const struct {
        const char* edit;
        std::function<void()> apply;
        std::int64_t read;
    } edits[] {
        {"a shape on the layer moved", [&] { loose[2]->setGeometry(moved(3)); }, 1},
        {"a grouped shape moved at every weight",
            [&] { grouped->applyGeometryDelta(AffineTransform::translation(2, 0), Weight::black); }, 1},
        {"a clipped shape's fill", [&] { clipped->setFill(secondary); }, 1},
        {"two shapes, one of them twice",
            [&] {
                loose[0]->setName("First");
                loose[5]->setFill(secondary);
                loose[0]->setGeometry(moved(4));
            },
            2},
        {"the undo of that", [&] { controller->undo().undo(); }, 1},
        {"a shape brought forward", [&] { loose[1]->setZOrder(20); }, all},
        {"a shape hidden", [&] { loose[3]->setVisible(false); }, all - 1},
        {"the group's placement",
            [&] {
                group->setOffset({5, 7});
            },
            all - 1},
        {"the mask moved", [&] { mask->setGeometry(moved(6)); }, all - 1},
        {"a new shape", [&] { newShape(layer, "Added", 30); }, all},
        {"the hidden shape edited", [&] { loose[3]->setGeometry(moved(8)); }, all},
    };
    for (const auto& [edit, apply, read] : edits) {
        apply();
        const std::int64_t before = shapes.visited();
        const CompileSnapshot next = capture();
        EXPECT_EQ(shapes.visited() - before, read) << edit;
        EXPECT_EQ(describe(next), describe(fresh())) << edit;
        EXPECT_EQ(capture().alternate, next.alternate)
            << edit << ": an unchanged document is its last capture";
    }
}

// A capture after a move of every shape (more than the document lists one by one) takes each moved
// shape's fill, stroke and knockout from its last capture rather than reading them again, and still
// holds what the shapes hold: every captured shape is what a shape made on its own from the model
// is, and the compiled layers are a fresh compile's. A shape whose fill, stroke or knockout changed
// with the move, or a text shape, reads them again; one whose geometry became a line over a stored
// fill shows none, as a line shows no fill.
TEST_F(Capture, ShapesMovedAloneKeepTheirLastCapturesPaintsAndStillCaptureWhatTheyHold)
{
    Paint secondary;
    secondary.hierarchical = TierAssignment::secondary;
    std::vector<std::shared_ptr<ShapeModel>> boxes;
    for (int index = 0; index < 80; ++index) {
        auto box = newShape(layer, "Box " + std::to_string(index), index);
        box->setGeometry(ShapeGeometry::rectangle(Rect::make(index * 12, index, 10, 4 + index)));
        if (index % 3 == 0)
            box->setFill(secondary);
        StrokeStyle stroke = box->stroke();
        stroke.alignment = index % 2 ? StrokeAlignment::center : StrokeAlignment::inside;
        box->setStroke(stroke);
        if (index % 6 == 0)
            box->setKnockout(Knockout {true, Weighted<double> {1.5 + index}});
        if (index % 4 == 3) {
            box->setLinkGeometryAcrossWeights(false);
            box->setGeometry(ShapeGeometry::rectangle(Rect::make(index * 12, index, 14, 8)), Weight::black);
        }
        boxes.push_back(box);
    }
    boxes[5]->setGeometry(textGeometry());
    const auto placement = [](const ShapeModel& shape, Weight weight) {
        return AffineTransform::translation(static_cast<double>(shape.zOrder()), static_cast<double>(weight));
    };
    const auto expectEveryBoxAsItsModel = [&](const CompileSnapshot& snapshot, const char* when) {
        const auto& children = onlyLayer(snapshot).children;
        ASSERT_EQ(children.size(), boxes.size()) << when;
        for (std::size_t index = 0; index < boxes.size(); ++index) {
            const SnapshotShape& captured = child<SnapshotShape>(children, index);
            const auto made = CompileSnapshotBuilder::makeShape(*boxes[index], placement, {});
            EXPECT_EQ(captured.name, made->name) << when << ", " << index;
            EXPECT_EQ(captured.geometry, made->geometry) << when << ", " << index;
            EXPECT_EQ(captured.geometryByWeight, made->geometryByWeight) << when << ", " << index;
            EXPECT_EQ(captured.fill, made->fill) << when << ", " << index;
            EXPECT_EQ(captured.stroke, made->stroke) << when << ", " << index;
            EXPECT_EQ(captured.knockout, made->knockout) << when << ", " << index;
            EXPECT_EQ(captured.transforms, made->transforms) << when << ", " << index;
            EXPECT_EQ(captured.revision, made->revision) << when << ", " << index;
        }
    };
    const auto expectAFreshCompile = [&](const CompileSnapshot& snapshot, const char* when) {
        std::vector<std::string> warnings;
        const SFSymbolCompiler compiler;
        const auto layers = compile(compiler, snapshot, warnings);
        const auto fresh = compile(
            compiler, CompileSnapshotBuilder::snapshot(alternate, placement, {}, nullptr), warnings);
        ASSERT_FALSE(hasComposite(layers)) << when;
        EXPECT_EQ(simpleLayers(layers), simpleLayers(fresh)) << when;
    };
    SnapshotShapeCache shapes;
    const CompileSnapshot first = CompileSnapshotBuilder::snapshot(alternate, placement, {}, &shapes);
    expectEveryBoxAsItsModel(first, "first capture");
    EXPECT_EQ(shapes.counts().valuesKept, 0);

    for (const auto& box : boxes)
        box->applyGeometryDelta(AffineTransform::translation(3, 5), Weight::regular);
    const CompileSnapshot moved = CompileSnapshotBuilder::snapshot(alternate, placement, {}, &shapes);
    expectEveryBoxAsItsModel(moved, "after moving every box");
    expectAFreshCompile(moved, "after moving every box");
    EXPECT_EQ(shapes.counts(), (SnapshotShapeCache::Counts {.reused = 0, .captured = 160, .valuesKept = 79}))
        << "every box but the text kept its paints and knockout";

    const struct {
        const char* edit;
        std::function<void(ShapeModel&)> apply;
    } edits[] {{"a fill", [&](ShapeModel& box) { box.setFill(secondary); }},
        {"a stroke",
            [](ShapeModel& box) {
                StrokeStyle stroke = box.stroke();
                stroke.alignment = StrokeAlignment::outside;
                box.setStroke(stroke);
            }},
        {"a knockout", [](ShapeModel& box) {
             box.setKnockout(Knockout {true, Weighted<double> {4}});
         }}};
    for (std::size_t index = 0; index < std::size(edits); ++index)
        edits[index].apply(*boxes[10 + index]);
    for (const auto& box : boxes)
        box->applyGeometryDelta(AffineTransform::translation(-1, 2), Weight::regular);
    // Stored as an older writer stored it, over the stored fill (a move would have cleared it).
    boxes[18]->setGeometryJSON(JSONText(encodeValueJSON(ShapeGeometry::line({0, 0}, {10, 10}))));
    const auto before = shapes.counts();
    const CompileSnapshot edited = CompileSnapshotBuilder::snapshot(alternate, placement, {}, &shapes);
    expectEveryBoxAsItsModel(edited, "after a move with edits");
    expectAFreshCompile(edited, "after a move with edits");
    EXPECT_EQ(shapes.counts().valuesKept - before.valuesKept, 76)
        << "the text and the three boxes edited along with the move read their values again";
    EXPECT_EQ(child<SnapshotShape>(onlyLayer(edited).children, 18).fill, Paint::noneEverywhere())
        << "a line shows no fill, whatever its stored fill";
}

TEST_F(Capture, AShapeCacheRecapturesTextWithAnOutlinerAndForgetsShapesThatAreGone)
{
    auto text = newShape(layer, "Label");
    text->setGeometry(textGeometry());
    SnapshotShapeCache shapes;
    const auto outliner = [](const ShapeModel&, Weight) -> std::optional<GraphicsPath> { return square(0); };
    const auto textIn = [](const CompileSnapshot& snapshot) {
        return std::get<std::shared_ptr<const SnapshotShape>>(
            snapshot.alternate->layers.front()->children.at(0).payload);
    };
    const auto outlined = CompileSnapshotBuilder::snapshot(alternate, {}, outliner, &shapes);
    EXPECT_NE(textIn(CompileSnapshotBuilder::snapshot(alternate, {}, outliner, &shapes)), textIn(outlined))
        << "the glyphs depend on more than the shape";
    const auto plain = CompileSnapshotBuilder::snapshot(alternate, {}, {}, &shapes);
    EXPECT_TRUE(textIn(plain)->textOutlines.empty()) << "an outlined capture does not serve one without";
    EXPECT_EQ(textIn(CompileSnapshotBuilder::snapshot(alternate, {}, {}, &shapes)), textIn(plain));

    auto gone = newShape(layer, "Gone", 1);
    CompileSnapshotBuilder::snapshot(alternate, {}, {}, &shapes);
    EXPECT_EQ(shapes.size(), 2U);
    controller->collection<ShapeModel>()->deleteObject(gone);
    gone.reset();
    controller->undo().removeAllActions();
    CompileSnapshotBuilder::snapshot(alternate, {}, {}, &shapes);
    EXPECT_EQ(shapes.size(), 1U);
}

} // namespace
} // namespace OrvaneCore
