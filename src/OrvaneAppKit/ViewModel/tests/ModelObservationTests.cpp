/*
 * Checks how model changes are recognised and what the view model does about them. The predicates
 * are tested alone on hand-made change values, including groups within groups. The other tests
 * edit a real sample document and then look at the engine or the presentation, without any refresh
 * call in between, so the reaction must come from the edit itself.
 */
#include "OrvaneAppKit/ViewModel/ModelChangePredicates.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using Change = KQFile::ModelCollectionChange<OrvaneCore::ShapeModel>;
using Testing::TestDocument;

TEST(ModelChangePredicatesTest, KeysMatchExactlyOrByPrefixThroughNestedGroups)
{
    auto shape = std::make_shared<OrvaneCore::ShapeModel>(
        KQFile::ModelID::random(OrvaneCore::ShapeModel::modelType()));
    EXPECT_TRUE(ModelChangePredicates::affectsGroupMembership(Change::changed(shape, "parentGroupID")));
    EXPECT_FALSE(ModelChangePredicates::affectsGroupMembership(Change::inserted(shape)));
    // The name change has nothing to do with grouping; the deletion two levels down is what has to
    // be found.
    EXPECT_TRUE(ModelChangePredicates::affectsGroupMembership(
        Change::group({Change::changed(shape, "name"), Change::group({Change::deleted(shape)})})));
    EXPECT_TRUE(ModelChangePredicates::touchesLock(Change::changed(shape, "isLocked")));
    // The key merely begins with "isLocked", so the lock test must compare the whole key.
    EXPECT_FALSE(ModelChangePredicates::touchesLock(Change::changed(shape, "isLockedForScripts")));
    EXPECT_TRUE(
        ModelChangePredicates::touchesVisibility(Change::group({Change::changed(shape, "isVisible")})));
    EXPECT_FALSE(ModelChangePredicates::touchesVisibility(Change::deleted(shape)));
}

// The order of the members matters: they are initialised from top to bottom, so the symbol is in
// the document before the view model opens it, and the view model is destroyed before the
// document.
struct Sample {
    TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> variant
        = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
    std::shared_ptr<OrvaneViewModel> viewModel = document.open();

    // Returns the first shape with the name, or null. Callers dereference the result unchecked, so
    // the name must exist in the sample symbol.
    std::shared_ptr<OrvaneCore::ShapeModel> shape(const std::string& name) const
    {
        for (const auto& each : document.controller->shapes()->all()) {
            if (each->name() == name)
                return each;
        }
        return nullptr;
    }
};

TEST(ModelObservationTest, LockingOrHidingASelectedShapeDeselectsIt)
{
    Sample sample;
    auto& engine = *sample.viewModel->engine();
    const auto frame = sample.shape("Frame");
    const auto dot = sample.shape("Dot");
    engine.selection().select(KQCanvasCore::LayoutItems {sample.viewModel->items().item(*frame),
                                  sample.viewModel->items().item(*dot)},
        false);
    frame->setLocked(true);
    // Only the locked shape leaves the selection; the other one stays selected until it is hidden.
    EXPECT_EQ(
        engine.selection().selectedItems(), KQCanvasCore::LayoutItems {sample.viewModel->items().item(*dot)});
    dot->setVisible(false);
    EXPECT_TRUE(engine.selection().selectedItems().empty());
}

TEST(ModelObservationTest, SelectingAnItemClearsTheGuideSelection)
{
    Sample sample;
    sample.viewModel->presentation().selectGuide(CanvasPresentation::GuideSelection::leftMargin());
    sample.viewModel->selectInCanvas(sample.shape("Dot"));
    EXPECT_FALSE(sample.viewModel->presentation().selectedGuide());
}

TEST(ModelObservationTest, AMarginChangeIsAnnouncedToTheEngine)
{
    Sample sample;
    std::vector<KQCanvasCore::LayoutContext> contexts;
    auto token = sample.viewModel->engine()->didChange().connect(
        [&](const KQCanvasCore::LayoutContext& context) { contexts.push_back(context); });
    sample.variant->primaryAlternate()->setLeftMargin(OrvaneCore::Weighted<double>(12.0));
    // One edit must give exactly one announcement, and the assertion guards the access to the
    // first entry.
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_TRUE(contexts[0].customReasons.contains(OrvaneViewModel::marginsReason()));
    // The baseline belongs to the same alternate, so this shows that the announcement depends on
    // the property changed.
    sample.variant->primaryAlternate()->setBaseline(80);
    EXPECT_EQ(contexts.size(), 1u) << "not a margin";
}

} // namespace
} // namespace OrvaneAppKit
