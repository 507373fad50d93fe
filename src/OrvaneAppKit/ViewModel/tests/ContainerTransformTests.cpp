/*
 * Checks three parts of the view model that the canvas relies on: the transform collected for a
 * shape at each weight, the rule by which a variable preview hides items, and the snap lines
 * offered for the shown guides. The transform test walks a layer and fills a table keyed by shape
 * and weight. The preview tests put thresholds straight into an engine that is shared with the
 * view model, then vary the presentation. The guide test outlives the view model on purpose, to
 * see what its provider returns afterwards.
 */
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <tuple>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::Weight;
using platform::AffineTransform;
using platform::Rect;
using Testing::TestDocument;

TEST(ContainerTransformTest, ShapesTakeTheirOwnTurnThenEveryContainerPerWeight)
{
    TestDocument document;
    const auto variant = OrvaneCore::SampleSymbol::populateEmpty(*document.controller, "heart").variant;
    const auto layer = variant->primaryAlternate()->orderedLayers().front();
    // Only black gets a placement of its own, so the other weights show the group's untouched
    // placement and black shows the changed one.
    const auto group
        = document.controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& model) {
              model.setParentLayerID(layer->id());
              model.setOffsetOnly({10, 0}, Weight::black);
              model.setScaleOnly({2, 2}, Weight::black);
          });
    const auto plain
        = document.controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
              shape.setGeometry(ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10)));
              shape.setParentLayerID(layer->id());
          });
    const auto turned
        = document.controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
              shape.setGeometry(ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10)));
              // A quarter turn about the centre of the bounds leaves (5, 5) where it is, which
              // makes that point a good probe for what the containers add.
              shape.setRotation(std::numbers::pi / 2);
              shape.setParentGroupID(group->id());
          });
    const auto viewModel = document.open();
    const AffineTransform parent = AffineTransform::translation(1, 2);
    WeightTransforms table;
    // Each call fills one weight, so the table is complete only after the whole loop.
    for (const auto weight : OrvaneCore::allWeights)
        viewModel->collectContainerTransforms(*layer, parent, weight, table);

    EXPECT_EQ(table[plain->id()][Weight::regular], parent) << "no turn: exactly the parent";
    // The turn keeps (5, 5) in place and the group adds nothing at regular, so the parent's
    // translation by (1, 2) gives (6, 7).
    const auto centre = table[turned->id()][Weight::regular].apply(platform::Point {5, 5});
    EXPECT_NEAR(centre.x, 6, 1e-9) << "turned about the centre of its bounds";
    EXPECT_NEAR(centre.y, 7, 1e-9);
    EXPECT_EQ(table[turned->id()][Weight::ultralight], table[turned->id()][Weight::regular]);
    // At black the group scales about the origin and then moves: (5, 5) becomes (10, 10), then
    // (20, 10), and the parent's translation gives (21, 12). Moving before scaling would give x =
    // 31 instead.
    const auto black = table[turned->id()][Weight::black].apply(platform::Point {5, 5});
    EXPECT_NEAR(black.x, 21, 1e-9) << "the group's black placement";
    EXPECT_NEAR(black.y, 12, 1e-9);

    // A marker written by hand into the black entry shows whether the regular-only walk below
    // leaves other weights alone.
    table[plain->id()][Weight::black] = AffineTransform::identity();
    viewModel->collectContainerTransforms(*layer, AffineTransform::identity(), Weight::regular, table);
    EXPECT_EQ(table[plain->id()][Weight::regular], AffineTransform::identity()) << "a second walk overwrites";
    EXPECT_EQ(table[plain->id()][Weight::black], AffineTransform::identity());
    EXPECT_EQ(table[plain->id()][Weight::ultralight], parent) << "other weights survive";
}

TEST(VariablePreviewTest, OnlyHiddenInactiveThresholdsHideItems)
{
    // A value equal to its threshold is active, except that a value of 0 is inactive even at
    // threshold 0. A NaN threshold is never reached, as comparisons with NaN are false.
    const std::tuple<double, double, bool> cases[]
        = {{0, 0, false}, {0, 0.01, true}, {0.5, 0.5, true}, {0.75, 0.5, false}, {std::nan(""), 1, false}};
    for (const auto& [threshold, value, active] : cases)
        EXPECT_EQ(OrvaneViewModel::isVariableThresholdActive(threshold, value), active)
            << threshold << " at " << value;

    TestDocument document;
    OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
    OrvaneViewModel::Services services;
    // Kept in its own variable so that the test can fill in thresholds after the view model has
    // been made.
    const auto engine = std::make_shared<OrvaneLayoutEngine>();
    services.engine = engine;
    services.preferences = std::make_shared<FixedCanvasPreferences>(CanvasPreferenceValues {});
    const auto viewModel = OrvaneViewModel::make(document.controller, services);
    EXPECT_FALSE(viewModel->variablePreviewHidesItems()) << "no thresholds";
    // The random identifiers belong to no shape in the document, so the answer must come from the
    // threshold table. At a value of 0.5 the threshold 0.75 is inactive and 0.5 is active; one
    // inactive entry is enough.
    engine->variableThresholdsByShape[KQFile::ModelID::random(KQFile::ModelType("ShapeModel"))] = 0.75;
    engine->variableThresholdsByShape[KQFile::ModelID::random(KQFile::ModelType("ShapeModel"))] = 0.5;
    viewModel->presentation().modifyPresentation([](auto& presentation) {
        presentation.vdsValue = 0.5;
        presentation.vdsInactiveStyle = OrvaneCore::VDSInactiveStyle::dim;
    });
    EXPECT_FALSE(viewModel->variablePreviewHidesItems()) << "dimmed, not hidden";
    viewModel->presentation().modifyPresentation(
        [](auto& presentation) { presentation.vdsInactiveStyle = OrvaneCore::VDSInactiveStyle::hide; });
    EXPECT_TRUE(viewModel->variablePreviewHidesItems());
}

TEST(GuideSnapTargetTest, TheShownMetricsAreGuideLinesUntilTheViewModelGoes)
{
    TestDocument document;
    OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
    auto viewModel = document.open();
    // Provider and engine are taken out before the view model goes, because both are used again
    // after the reset.
    const auto provider = viewModel->guideSnapProvider();
    const auto engine = viewModel->engine();
    const auto guides = viewModel->presentation().displayGuides();
    ASSERT_TRUE(guides);
    const auto targets = provider->snapTargets(*engine);
    // An assertion rather than an expectation, since the fourth target is read below.
    ASSERT_GE(targets.size(), 4u);
    for (const auto& target : targets) {
        EXPECT_EQ(target.kind, KQCanvasCore::SnapFeatureKind(KQCanvasCore::SnapFeatureKind::Case::guide));
        EXPECT_FALSE(target.owner);
    }
    // A snap line is a point and a direction: the baseline runs along x, the right margin along y.
    EXPECT_EQ(*targets[0].geometry.line(), (KQCanvasCore::SnapLine {{0, guides->baseline}, {1, 0}}));
    EXPECT_EQ(*targets[3].geometry.line(), (KQCanvasCore::SnapLine {{guides->rightX, 0}, {0, 1}}));
    viewModel.reset();
    EXPECT_TRUE(provider->snapTargets(*engine).empty());
}

} // namespace
} // namespace OrvaneAppKit
