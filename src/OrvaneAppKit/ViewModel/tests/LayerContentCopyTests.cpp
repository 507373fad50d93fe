#include "OrvaneAppKit/ViewModel/LayerContentCopy.h"
#include "OrvaneAppKit/ViewModel/ModelObjectClone.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>
#include <expected>
#include <functional>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::LayerModel;
using OrvaneCore::ShapeModel;

class LayerContentCopyTest : public ::testing::Test {
protected:
    std::shared_ptr<LayerModel> newLayer() { return document.controller->layers()->newObject(); }
    // Wraps the setup so that each collection receives a callback taking its own model type.
    // Parent links are set in there, so the tree is built from the outside in: a parent must exist
    // before a child can name its identifier.
    template<class Model, class Setup> std::shared_ptr<Model> make(const auto& collection, Setup&& setup)
    {
        return collection->newObject(std::nullopt, [&](Model& model) { setup(model); });
    }

    Testing::TestDocument document;
};

// Covers both halves of the stacking rule: roots are sorted by z-order and then numbered upwards
// without gaps, while objects inside a root keep their numbers.
TEST_F(LayerContentCopyTest, RootsAreStackedByZOrderAndRenumberedFromTheBase)
{
    const auto source = newLayer();
    const auto destination = document.controller->groups()->newObject();
    const auto shape = make<ShapeModel>(document.controller->shapes(), [&](ShapeModel& model) {
        model.setName("shape");
        // The highest z-order among the roots, although the shape is created first, so creation
        // order cannot produce the expected result.
        model.setZOrder(5);
        model.setParentLayerID(source->id());
    });
    const auto group = make<GroupModel>(document.controller->groups(), [&](GroupModel& model) {
        model.setName("group");
        model.setZOrder(2);
        model.setParentLayerID(source->id());
    });
    make<ShapeModel>(document.controller->shapes(), [&](ShapeModel& model) {
        model.setName("inner");
        model.setZOrder(7);
        model.setParentGroupID(group->id());
    });
    // Equal z-orders keep the order groups, shapes, clip masks, adornments, slashes.
    make<OrvaneCore::SlashModel>(document.controller->slashes(), [&](OrvaneCore::SlashModel& model) {
        model.setName("slash");
        model.setZOrder(2);
        model.setParentLayerID(source->id());
    });
    make<ClipMaskModel>(document.controller->clipMasks(), [&](ClipMaskModel& model) {
        model.setZOrder(2);
        model.setParentLayerID(source->id());
    });

    const auto count
        = copyLayerContent(*document.controller, *source, {"parentGroupID", destination->id(), false, 10});
    // Group, shape, clip mask and slash are counted; the shape inside the group is copied but not
    // counted.
    EXPECT_EQ(count, 4);

    std::vector<std::pair<std::string, std::int64_t>> roots;
    // Reads name and z-order from one typed child list. Clip masks are added by hand below with a
    // fixed label, because this test gives its mask no name.
    const auto collect = [&](const auto& list) {
        for (const auto& each : list)
            roots.emplace_back(each->name(), each->zOrder());
    };
    collect(destination->childGroups());
    collect(destination->childShapes());
    collect(destination->childSlashes());
    for (const auto& clip : destination->childClips())
        roots.emplace_back("clip", clip->zOrder());
    // The lists were joined type by type, so they are put back in stacking order. Sorting by
    // number alone is enough, as the expected numbers are distinct.
    std::ranges::sort(roots, {}, &std::pair<std::string, std::int64_t>::second);
    // Group, clip mask and slash share z-order 2 and follow the type order, giving 10, 11 and 12
    // from the base of 10; the shape with z-order 5 comes last with 13.
    EXPECT_EQ(roots,
        (std::vector<std::pair<std::string, std::int64_t>> {
            {"group", 10}, {"clip", 11}, {"slash", 12}, {"shape", 13}}));
    const auto copiedGroup = destination->childGroups().at(0);
    // A new identifier is what lets original and copy live in the same document.
    EXPECT_NE(copiedGroup->id(), group->id());
    ASSERT_EQ(copiedGroup->childShapes().size(), 1u);
    EXPECT_EQ(copiedGroup->childShapes()[0]->zOrder(), 7) << "below the roots the z-order stays";
    EXPECT_EQ(shape->zOrder(), 5) << "the source is left alone";
    // The shape is still in its old layer, so it was copied and not moved.
    EXPECT_EQ(source->childShapes().size(), 1u);
}

// A clip mask is referred to both by its members and through its two slot identifiers. The copy
// needs new values for each, or it would share them with the original in the same document.
TEST_F(LayerContentCopyTest, ACopiedClipMaskHasItsOwnSlotsAndKeepsItsMembers)
{
    const auto source = newLayer();
    const auto destination = newLayer();
    const auto clip = make<ClipMaskModel>(document.controller->clipMasks(),
        [&](ClipMaskModel& model) { model.setParentLayerID(source->id()); });
    // The shape hangs on the clip mask alone and has no layer link, so it can reach the copy only
    // through the mask.
    make<ShapeModel>(
        document.controller->shapes(), [&](ShapeModel& model) { model.setClipMaskID(clip->id()); });

    EXPECT_EQ(
        copyLayerContent(*document.controller, *source, {"parentLayerID", destination->id(), true, 0}), 1);
    ASSERT_EQ(destination->childClips().size(), 1u);
    const auto copy = destination->childClips()[0];
    EXPECT_NE(copy->maskSlotIDString(), clip->maskSlotIDString());
    EXPECT_NE(copy->contentSlotIDString(), clip->contentSlotIDString());
    EXPECT_NE(copy->maskSlotIDString(), copy->contentSlotIDString());
    ASSERT_EQ(copy->childShapes().size(), 1u) << "the member points at the copied clip mask";
    EXPECT_FALSE(copy->parentGroupID());
    EXPECT_FALSE(copy->clipMaskID());
    EXPECT_EQ(copy->parentLayerID(), destination->id());
}

// The adornment starts in a layer and lands in a group, so the copy must gain one kind of parent
// link and drop the other.
TEST_F(LayerContentCopyTest, ARootLosesEveryOtherParentLinkAndAnAdornmentTakesItsDefinition)
{
    const auto source = newLayer();
    const auto destination = document.controller->groups()->newObject();
    const auto adornment = make<OrvaneCore::AdornmentModel>(document.controller->adornments(),
        [&](OrvaneCore::AdornmentModel& model) { model.setParentLayerID(source->id()); });
    // The definition is a group whose parent is the adornment. It travels along with the adornment
    // and does not add to the count of roots.
    make<GroupModel>(document.controller->groups(), [&](GroupModel& model) {
        model.setParentAdornmentID(adornment->id());
        model.setName("definition");
    });
    // A proxy directly in the layer is not part of the copy.
    make<OrvaneCore::ProxyModel>(document.controller->proxies(),
        [&](OrvaneCore::ProxyModel& model) { model.setParentLayerID(source->id()); });

    EXPECT_EQ(
        copyLayerContent(*document.controller, *source, {"parentGroupID", destination->id(), true, 0}), 1);
    ASSERT_EQ(destination->childAdornments().size(), 1u);
    const auto copy = destination->childAdornments()[0];
    EXPECT_FALSE(copy->parentLayerID());
    ASSERT_TRUE(copy->definition());
    EXPECT_EQ(copy->definition()->name(), "definition");
    // The copy owns a definition of its own, so editing one adornment's definition does not alter
    // the other's.
    EXPECT_NE(copy->definition(), adornment->definition());
    EXPECT_EQ(document.controller->proxies()->all().size(), 1u);
}

TEST_F(LayerContentCopyTest, AnEmptyLayerCopiesNothing)
{
    const auto source = newLayer();
    const auto destination = newLayer();
    // Counted over the whole document, so that a stray object outside the destination would be
    // noticed as well.
    const auto before
        = document.controller->groups()->all().size() + document.controller->shapes()->all().size();
    EXPECT_EQ(
        copyLayerContent(*document.controller, *source, {"parentLayerID", destination->id(), true, 0}), 0);
    EXPECT_EQ(
        document.controller->groups()->all().size() + document.controller->shapes()->all().size(), before);
}

// A record whose decoding refuses a "broken" field, in a collection that only counts.
struct PickyRecord {
    KQFile::ObjectDictionary fields;
    std::expected<KQFile::ObjectDictionary, KQFile::ModelCodingError> encode() const { return fields; }
    std::expected<void, KQFile::ModelCodingError> decode(const KQFile::ObjectDictionary& dictionary)
    {
        // The refusal comes before the assignment, so a rejected dictionary leaves the existing
        // fields untouched.
        if (dictionary.contains("broken"))
            return std::unexpected(KQFile::ModelCodingError::invalidValue("broken", "refused"));
        fields = dictionary;
        return {};
    }
};

struct PickyCollection {
    std::vector<std::shared_ptr<PickyRecord>> objects;
    // The identifier is accepted only to match the shape of the call and is ignored. The setup
    // runs before the object is added to the list.
    std::shared_ptr<PickyRecord> newObject(
        std::optional<KQFile::ModelID> = std::nullopt, const std::function<void(PickyRecord&)>& setup = {})
    {
        auto object = std::make_shared<PickyRecord>();
        if (setup)
            setup(*object);
        objects.push_back(object);
        return object;
    }
    // Compares pointers and not fields, so another record with equal contents stays in the list.
    void deleteObject(const std::shared_ptr<PickyRecord>& object) { std::erase(objects, object); }
    // Lets the plain object be used with an arrow, as the document's collections are.
    PickyCollection* operator->() { return this; }
    const PickyCollection* operator->() const { return this; }
};

TEST(ModelObjectCloneTest, OverridesApplyAndAHalfBuiltCopyIsDeleted)
{
    PickyCollection collection;
    PickyRecord source {{{"name", KQFile::ObjectValue("source")}, {"zOrder", KQFile::ObjectValue(3)}}};
    // An override with a value replaces the field, and one without a value removes it, so "name"
    // becomes "copy" and "zOrder" disappears.
    const auto copy = cloneModelObject(
        collection, source, {{"name", KQFile::ObjectValue("copy")}, {"zOrder", std::nullopt}});
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->fields, (KQFile::ObjectDictionary {{"name", KQFile::ObjectValue("copy")}}));

    EXPECT_FALSE(cloneModelObject(collection, source, {{"broken", KQFile::ObjectValue(true)}}));
    // The one object left is the copy from the first call; the source itself was never in the
    // collection.
    EXPECT_EQ(collection.objects.size(), 1u) << "the copy that could not be read is gone again";
}

} // namespace
} // namespace OrvaneAppKit
