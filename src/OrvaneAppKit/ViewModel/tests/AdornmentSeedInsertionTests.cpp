/*
 * Checks how artwork from a seed document on disk is copied into another document as an adornment,
 * a slash or the layout of a new variant. A test builds its seed in a second controller, writes it
 * to a file and hands over only the path, so the target receives just what the file holds. The
 * glyph box of each alternate, set through its margins, capline and baseline, links the two:
 * badges move with its corner, slashes scale with it, and proxies are fitted from it into the
 * placeholder shape. The last test runs the same path with the presets of the seed library.
 */
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/ViewModel/AdornmentSeedInsertion.h"
#include "OrvaneAppKit/ViewModel/AdornmentSeedLibrary.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/FileWrapper.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::AdornmentKind;
using OrvaneCore::LayerModel;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Rect;

// A seed document of the test's own, written to disk as the editor would.
class SeedDocument {
public:
    // Starts with one empty layer. The primary alternate is kept because the seed's own margins
    // and baseline are set on it.
    SeedDocument()
    {
        const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*controller, "seed");
        layer = skeleton.layer;
        alternate = skeleton.variant->primaryAlternate();
    }

    std::shared_ptr<ShapeModel> shape(
        const LayerModel& in, const ShapeGeometry& geometry, std::string name = {})
    {
        return controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setName(std::move(name));
            shape.setParentLayerID(in.id());
            shape.setGeometry(geometry);
        });
    }
    // Adds a layer to the same alternate as the first one, so that a seed can have hidden or
    // placeholder layers beside its artwork.
    std::shared_ptr<LayerModel> addLayer()
    {
        return controller->layers()->newObject(
            std::nullopt, [&](LayerModel& model) { model.setAlternateID(alternate->id()); });
    }
    // Saves the seed as it stands now, so finish all changes before the call. The path lies in
    // this object's temporary folder, so the seed document has to stay alive while the path is in
    // use.
    std::filesystem::path write(const std::string& name)
    {
        std::string file = name;
        // Appended as text because the names contain a dot: replace_extension would turn
        // "badge.test" into "badge.orv".
        file += ".orv";
        const auto path = folder / file;
        controller->makeFileWrapper()->write(path);
        return path;
    }

    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<LayerModel> layer;
    std::shared_ptr<OrvaneCore::AlternateModel> alternate;
    OrvaneTestSupport::TemporaryDirectory folder;
};

class AdornmentSeedInsertionTest : public ::testing::Test {
protected:
    AdornmentSeedInsertionTest()
    {
        const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*document.controller, "target");
        layer = skeleton.layer;
        alternate = skeleton.variant->primaryAlternate();
        viewModel = document.open();
    }

    // Reads only the shapes directly in the definition, at one weight. The adornment must have a
    // definition, since it is dereferenced unchecked.
    std::vector<ShapeGeometry> definitionGeometries(
        const OrvaneCore::AdornmentModel& adornment, Weight weight)
    {
        std::vector<ShapeGeometry> geometries;
        for (const auto& shape : adornment.definition()->childShapes())
            geometries.push_back(shape->geometry(weight));
        return geometries;
    }

    Testing::TestDocument document;
    std::shared_ptr<LayerModel> layer;
    std::shared_ptr<OrvaneCore::AlternateModel> alternate;
    std::shared_ptr<OrvaneViewModel> viewModel;
};

TEST_F(AdornmentSeedInsertionTest, ABadgePlateFollowsTheTargetsGlyphBoxCorner)
{
    SeedDocument seed;
    // The plate sits around the upper right corner of the glyph box, partly above it, as its y of
    // -10 shows.
    seed.shape(*seed.layer, ShapeGeometry::ellipse(Rect::make(60, -10, 20, 20)), "plate");
    const auto url = seed.write("badge.test");

    // Seed and target still have the same default metrics here, so the plate is copied without a
    // shift.
    const auto same = insertAdornmentSeed(*viewModel, url, AdornmentKind::badgePlate, *layer);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->zOrder(), 0) << "an empty layer";
    EXPECT_EQ(same->name(), "Badge");
    EXPECT_EQ(same->definition()->name(), "Badge");
    EXPECT_EQ(definitionGeometries(*same, Weight::regular),
        (std::vector {ShapeGeometry::ellipse(Rect::make(60, -10, 20, 20))}));

    // The corner is now different at each weight. The expected x of 70 at ultralight and 90 at
    // black are shifts of 10 and 30, which are margins of 80 and 100 against the seed's 70. The
    // capline of -5 lifts y from -10 to -15. Only the position changes; the size stays 20.
    alternate->setRightMargin(Weighted<double>(true, 80, 90, 100));
    alternate->setCapline(-5);
    const auto moved = insertAdornmentSeed(*viewModel, url, AdornmentKind::badgePlate, *layer);
    EXPECT_EQ(moved->zOrder(), 1);
    EXPECT_EQ(definitionGeometries(*moved, Weight::ultralight),
        (std::vector {ShapeGeometry::ellipse(Rect::make(70, -15, 20, 20))}));
    EXPECT_EQ(definitionGeometries(*moved, Weight::black),
        (std::vector {ShapeGeometry::ellipse(Rect::make(90, -15, 20, 20))}));

    // The same seed file and the same changed margins as for the badge, so it is the kind passed
    // in that decides whether the artwork follows the corner.
    const auto enclosure = insertAdornmentSeed(*viewModel, url, AdornmentKind::enclosure, *layer);
    EXPECT_EQ(definitionGeometries(*enclosure, Weight::black),
        (std::vector {ShapeGeometry::ellipse(Rect::make(60, -10, 20, 20))}))
        << "an enclosure is never moved";
}

TEST_F(AdornmentSeedInsertionTest, HiddenAndPlaceholderLayersAreLeftOutOfAnAdornment)
{
    SeedDocument seed;
    seed.shape(*seed.layer, ShapeGeometry::ellipse(Rect::make(0, 0, 70, 70)), "frame");
    const auto hidden = seed.addLayer();
    hidden->setVisible(false);
    seed.shape(*hidden, ShapeGeometry::ellipse(Rect::make(1, 1, 2, 2)), "hidden");
    // The placeholder is nested in a group, so its layer is recognised only if the search goes
    // below the layer's direct children. The whole layer is then left out, the group included.
    const auto holder = seed.addLayer();
    const auto group = seed.controller->groups()->newObject(
        std::nullopt, [&](OrvaneCore::GroupModel& model) { model.setParentLayerID(holder->id()); });
    seed.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
        shape.setName(std::string(seedPlaceholderName));
        shape.setParentGroupID(group->id());
    });
    // Existing content at z order 3 in the target, so the adornment has to be placed above it at 3
    // + 1 = 4.
    document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
        shape.setParentLayerID(layer->id());
        shape.setZOrder(3);
    });

    const auto adornment
        = insertAdornmentSeed(*viewModel, seed.write("enclosure.test"), AdornmentKind::enclosure, *layer);
    ASSERT_TRUE(adornment);
    EXPECT_EQ(adornment->zOrder(), 4);
    EXPECT_EQ(adornment->kind(), AdornmentKind::enclosure);
    const auto definition = adornment->definition();
    ASSERT_EQ(definition->childShapes().size(), 1u);
    EXPECT_EQ(definition->childShapes()[0]->name(), "frame");
    EXPECT_TRUE(definition->childGroups().empty());
    // A missing path and a path to a file that does not exist both give null and do not fail the
    // test by throwing.
    EXPECT_FALSE(insertAdornmentSeed(*viewModel, std::nullopt, AdornmentKind::enclosure, *layer));
    EXPECT_FALSE(
        insertAdornmentSeed(*viewModel, seed.folder / "absent.orv", AdornmentKind::enclosure, *layer));
}

TEST_F(AdornmentSeedInsertionTest, ASlashIsScaledFromTheSeedsGlyphBoxToTheTargets)
{
    SeedDocument seed;
    // The seed's box is 100 wide and 100 high and the target's is later set to 50 by 50, which
    // gives a scale of 0.5.
    seed.alternate->setRightMargin(Weighted<double>(100.0));
    seed.alternate->setBaseline(100);
    // Comes before the line on the layer, so the insertion has to look for a line and not simply
    // take the first shape.
    seed.shape(*seed.layer, ShapeGeometry::ellipse(Rect::make(0, 0, 10, 10)), "not a line");
    const auto line = seed.shape(*seed.layer, ShapeGeometry::line({0, 0}, {100, 100}), "line");
    // Unlinked so that black can end at (100, 80) while the other weights end at (100, 100).
    line->setLinkGeometryAcrossWeights(false);
    line->setGeometry(ShapeGeometry::line({0, 0}, {100, 80}), Weight::black);
    line->setStroke(OrvaneCore::StrokeStyle(OrvaneCore::Paint {}, Weighted<double>(true, 2, 4, 6),
        OrvaneCore::StrokeCap::round, OrvaneCore::StrokeJoin::round, 10, std::nullopt,
        OrvaneCore::StrokeAlignment::center, std::nullopt, true));
    line->setKnockout(OrvaneCore::Knockout(true, Weighted<double>(2.0)));
    const auto url = seed.write("slash.test");

    // The seed is already written, so these metrics belong to the target alone.
    alternate->setRightMargin(Weighted<double>(50.0));
    alternate->setBaseline(50);
    const auto slash = insertSlashSeed(*viewModel, url, *layer);
    ASSERT_TRUE(slash);
    EXPECT_EQ(slash->name(), "Slash");
    const auto geometry = slash->geometry();
    EXPECT_TRUE(geometry.isVariable());
    EXPECT_EQ(geometry.regular, OrvaneCore::SlashGeometry::between({0, 0}, {50, 50}));
    // The black end point (100, 80) halves to (50, 40), so the difference between the weights
    // survives the scaling.
    EXPECT_EQ(geometry.black, OrvaneCore::SlashGeometry::between({0, 0}, {50, 40}));
    // The natural geometry is the scaled line too, not the line as the seed stored it.
    EXPECT_EQ(slash->naturalGeometry(), geometry);
    // Widths scale like the geometry: 2, 4, 6 become 1, 2, 3, and the knockout of 2 becomes 1.
    EXPECT_EQ(slash->stroke().width(), (Weighted<double> {true, 1, 2, 3}));
    EXPECT_EQ(slash->knockout().width(), Weighted<double>(1.0));

    // Without an alternate there is no target box to scale to, so the factor stays 1.
    const auto loose = document.controller->layers()->newObject();
    const auto unchanged = insertSlashSeed(*viewModel, url, *loose);
    EXPECT_EQ(unchanged->geometry().regular, OrvaneCore::SlashGeometry::between({0, 0}, {100, 100}))
        << "a layer without an alternate takes the line as it is";
    EXPECT_EQ(unchanged->zOrder(), 0);
    // Z order is counted per layer: the slash on the loose layer does not raise it, so this second
    // slash on the main layer gets 1.
    EXPECT_EQ(insertSlashSeed(*viewModel, url, *layer)->zOrder(), 1);
}

TEST_F(AdornmentSeedInsertionTest, ASlashSeedWithoutAVisibleStrokeMakesNothing)
{
    SeedDocument seed;
    const auto line = seed.shape(*seed.layer, ShapeGeometry::line({0, 0}, {10, 10}));
    // With no paint at any weight the line draws nothing. It is refused as a whole, and the
    // unchanged count shows that no partly filled slash stays in the model.
    line->modifyStroke([](auto& stroke) { stroke.paint = OrvaneCore::Paint::noneEverywhere(); });
    const auto slashesBefore = document.controller->slashes()->all().size();
    EXPECT_FALSE(insertSlashSeed(*viewModel, seed.write("slash.none"), *layer));
    EXPECT_EQ(document.controller->slashes()->all().size(), slashesBefore);
}

TEST_F(AdornmentSeedInsertionTest, TheProxyIsFittedIntoThePlaceholder)
{
    SeedDocument seed;
    // A value no default would give, so finding it on the new variant shows that the margin was
    // copied from the seed.
    seed.alternate->setLeftMargin(Weighted<double>(-4.0));
    const auto holder = seed.addLayer();
    // The composite paint sits on the placeholder's layer, and the layout hands it on to the layer
    // that holds the proxy.
    holder->setCompositePaint(OrvaneCore::Paint::eraseEverywhere());
    seed.shape(
        *holder, ShapeGeometry::rectangle(Rect::make(10, 20, 20, 10)), std::string(seedPlaceholderName));
    // Gives the symbol behind the proxy a glyph box of 40 by 40 with its centre at (20, 20).
    alternate->setRightMargin(Weighted<double>(40.0));
    alternate->setBaseline(40);
    // The new variant's first layer already holds a proxy. applySeedLayout changes that proxy, its
    // layer and the variant in place and adds no artwork.
    const auto variant = viewModel->addVariant(OrvaneViewModel::NewVariantKind::custom, false);
    const auto symbolLayer = variant->primaryAlternate()->orderedLayers().at(0);
    const auto proxy = symbolLayer->childProxies().at(0);

    applySeedLayout(seed.write("enclosure.test"), *variant, *proxy, *symbolLayer);
    const auto placement = proxy->placement();
    EXPECT_FALSE(placement.isVariable());
    // The smaller ratio wins so that the box fits both ways: 20 / 40 is 0.5 and 10 / 40 is 0.25.
    // The placeholder's centre is (20, 25), so the offsets come to 20 - 5 = 15 and 25 - 5 = 20.
    EXPECT_DOUBLE_EQ(placement.regular.scale, 0.25);
    EXPECT_DOUBLE_EQ(placement.regular.offsetX + 20 * 0.25, 20)
        << "the glyph box centre on the placeholder's";
    EXPECT_DOUBLE_EQ(placement.regular.offsetY + 20 * 0.25, 25);
    EXPECT_EQ(variant->primaryAlternate()->leftMargin(), Weighted<double>(-4.0));
    EXPECT_EQ(symbolLayer->compositePaint(), OrvaneCore::Paint::eraseEverywhere());
}

TEST_F(AdornmentSeedInsertionTest, VariantsFromPresetsTakeTheShippedSeeds)
{
    const auto badges = AdornmentSeedLibrary::presets("badge.", AdornmentKind::badgePlate);
    const auto enclosures = AdornmentSeedLibrary::presets("enclosure.", AdornmentKind::enclosure);
    ASSERT_FALSE(badges.empty());
    ASSERT_FALSE(enclosures.empty());

    const auto badge = viewModel->addVariant(OrvaneViewModel::NewVariantKind::badge, &badges.back(), false);
    // A badge's suffix uses the full preset name, whereas an enclosure's further down leaves the
    // prefix out.
    EXPECT_EQ(badge->nameSuffix(), std::string(".").append(badges.back().name));
    const auto badgeLayers = badge->primaryAlternate()->orderedLayers();
    ASSERT_EQ(badgeLayers.size(), 2u);
    // Index 1, next to the symbol's own layer. An enclosure takes index 0 instead and moves the
    // symbol to index 1, so the order of the layers depends on the kind.
    EXPECT_EQ(badgeLayers[1]->name(), std::string("Badge ").append(badges.back().title()));
    EXPECT_EQ(badgeLayers[1]->childAdornments().size(), 1u);

    // No preset is passed, so the seed is chosen by kind alone and still has to yield a slash.
    const auto slash = viewModel->addVariant(OrvaneViewModel::NewVariantKind::slash, false);
    EXPECT_EQ(slash->primaryAlternate()->orderedLayers().at(1)->childSlashes().size(), 1u)
        << "the kind seed without a preset";

    const auto& preset = enclosures.front();
    const auto enclosure = viewModel->addVariant(OrvaneViewModel::NewVariantKind::enclosure, &preset, false);
    EXPECT_EQ(enclosure->nameSuffix(), std::string(".").append(preset.nameWithoutPrefix()));
    const auto layers = enclosure->primaryAlternate()->orderedLayers();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]->role(), OrvaneCore::LayerRole::enclosure);
    EXPECT_EQ(layers[0]->name(), std::string("Enclosure ").append(preset.title()));
    EXPECT_EQ(layers[0]->childAdornments().size(), 1u);
    EXPECT_EQ(layers[1]->name(), "Symbol");
    EXPECT_LT(layers[1]->childProxies().at(0)->placement().regular.scale, 1) << "fitted into the placeholder";
}

} // namespace
} // namespace OrvaneAppKit
