/*
 * Checks how ProxyAlternates makes a new alternate that shows an existing one through a proxy, and
 * how it tells whether that alternate is still untouched. Tests set up `primary` first and then
 * call create(), which opens the document when needed and wraps the command in a change group.
 * With a direction and no locales the result is mirrored: margins, vertical guides and the anchor
 * turn about the centre of the content. The locale test gets plain copies and an unflipped proxy
 * instead.
 */
#include "OrvaneAppKit/StructureCommands/ProxyAlternates.h"
#include "OrvaneAppKit/StructureCommands/tests/StructureCommandsTestSupport.h"

#include <functional>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::AlternateDirection;
using OrvaneCore::GuideLine;
using OrvaneCore::InstancePlacement;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Point;
using platform::Rect;

class ProxyAlternatesTest : public Testing::StructureCommandTest {
protected:
    // Opens the document on first use, so a test can finish configuring the models beforehand, and
    // reuses the view model on later calls. The change group is closed before returning, so
    // callers inspect the finished result. The returned pointer may be null, which callers assert
    // on before dereferencing.
    std::shared_ptr<OrvaneCore::AlternateModel> create(
        AlternateDirection direction, std::vector<std::string> locales)
    {
        if (!viewModel)
            open();
        auto group = controller().openChangeGroup();
        auto made = ProxyAlternates(*viewModel).createAlternate(variant, direction, std::move(locales));
        group.close();
        return made;
    }
};

TEST_F(ProxyAlternatesTest, AMirroredAlternateShowsItsSourceFlippedAndKeepsItsMetrics)
{
    primary->setDirection(AlternateDirection::leftToRight);
    primary->setLeftMargin(Weighted<double>(2.0));
    primary->setRightMargin(Weighted<double>(20.0));
    primary->setBaseline(60);
    primary->setCapline(4);
    primary->setZOrder(3);
    // The box spans 0 to 20, so its centre is 10 and a position x mirrors to 20 - x. The right
    // margin 20 becomes the new left margin 0, and the left margin 2 becomes the new right margin
    // 18.
    addBox(*skeleton.layer, Rect::make(0, 0, 20, 10));

    const auto made = create(AlternateDirection::rightToLeft, {});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->leftMargin(), Weighted<double>(0.0));
    EXPECT_EQ(made->rightMargin(), Weighted<double>(18.0));
    // One above the source's order of 3, while baseline and capline are copied, as a horizontal
    // flip leaves heights alone.
    EXPECT_EQ(made->zOrder(), 4);
    EXPECT_EQ(made->baseline(), 60);
    EXPECT_EQ(made->capline(), 4);
    EXPECT_EQ(made->parentVariant(), variant);
    EXPECT_EQ(made->direction(), AlternateDirection::rightToLeft);

    // The content is a single layer without a role holding one proxy. The proxy names both the
    // variant and the exact alternate it shows, and its flip is the same at each weight.
    const auto layers = made->orderedLayers();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers.front()->name(), "Symbol");
    EXPECT_EQ(layers.front()->role(), OrvaneCore::LayerRole::none);
    const auto proxy = onlyProxy(*made);
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->name(), "Proxy");
    EXPECT_EQ(proxy->target(), variant);
    EXPECT_EQ(proxy->targetAlternate(), primary);
    EXPECT_EQ(proxy->placement(), ProxyAlternates::mirrorPlacement());
    EXPECT_FALSE(proxy->placement().isVariable());
    EXPECT_TRUE(ProxyAlternates::isPristineAlternate(*made));
}

TEST_F(ProxyAlternatesTest, ContentCentresThatDifferPerWeightMirrorEachWeightAboutItsOwn)
{
    primary->setDirection(AlternateDirection::leftToRight);
    primary->setLeftMargin(Weighted<double>(2.0));
    primary->setRightMargin(Weighted<double>(20.0));
    // The rectangles are for regular, ultralight and black in that order, while Weighted lists
    // ultralight first. Their centres are 10, 8 and 12, so the ultralight left margin is 2 * 8 -
    // 20 = -4 and the black one 2 * 12 - 20 = 4. The right margins follow as 16 - 2, 20 - 2 and 24
    // - 2.
    addBox(*skeleton.layer, Rect::make(0, 0, 20, 10), Rect::make(2, 0, 12, 10), Rect::make(0, 0, 24, 10));

    const auto made = create(AlternateDirection::rightToLeft, {});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->leftMargin(), Weighted<double>(true, -4.0, 0.0, 4.0));
    EXPECT_EQ(made->rightMargin(), Weighted<double>(true, 14.0, 18.0, 22.0));
}

// An empty source has no content centre: its margins, vertical guides and rotation anchor all
// mirror about the middle of its margins, so that they keep their places relative to each other.
TEST_F(ProxyAlternatesTest, AnEmptySourceMirrorsEverythingAboutTheMiddleOfItsMargins)
{
    // No box is added here, so the axis is midway between the margins: (10 + 30) / 2 = 20, then 25
    // and 30 for the heavier weights.
    primary->setDirection(AlternateDirection::leftToRight);
    primary->setLeftMargin(Weighted<double>(10.0));
    primary->setRightMargin(Weighted<double>(true, 30.0, 40.0, 50.0));
    const auto vertical = platform::UUID::random();
    primary->setCustomGuides(
        {GuideLine(vertical, GuideLine::Axis::vertical, Weighted<double>(true, 12, 14, 16), false),
            GuideLine(platform::UUID::random(), GuideLine::Axis::horizontal, 33.0, true)});
    primary->setRotationAnchor(Weighted<Point>(true, Point {18, 5}, Point {22, 6}, Point {26, 7}));

    const auto made = create(AlternateDirection::rightToLeft, {});
    ASSERT_TRUE(made);
    // The three values coincide, for instance 2 * 20 - 30 = 10, but the expected value still
    // carries the per-weight flag. Mirroring about the middle of the margins gives back the same
    // margins.
    EXPECT_EQ(made->leftMargin(), Weighted<double>(true, 10.0, 10.0, 10.0));
    EXPECT_EQ(made->rightMargin(), primary->rightMargin());
    const auto guides = made->customGuides();
    ASSERT_EQ(guides.size(), 2u);
    EXPECT_NE(guides[0].id, vertical) << "a copied guide gets an identifier of its own";
    // Ultralight gives 2 * 20 - 12 = 28, regular 50 - 14 = 36 and black 60 - 16 = 44. The
    // horizontal guide keeps its position of 33.
    EXPECT_EQ(guides[0].positions, Weighted<double>(true, 28, 36, 44)) << "axes 20, 25 and 30";
    EXPECT_FALSE(guides[0].weightsLinked);
    EXPECT_EQ(guides[1].positions, Weighted<double>(33.0));
    // Only x is mirrored, for instance 2 * 20 - 18 = 22, and each weight keeps its own y.
    EXPECT_EQ(made->rotationAnchor(), Weighted<Point>(true, Point {22, 5}, Point {28, 6}, Point {34, 7}));
}

TEST_F(ProxyAlternatesTest, ALinkedGuideMirroredAboutDifferentCentresKeepsTheBlackResult)
{
    primary->setDirection(AlternateDirection::leftToRight);
    primary->setCustomGuides({GuideLine(platform::UUID::random(), GuideLine::Axis::vertical, 5.0, true)});
    addBox(*skeleton.layer, Rect::make(0, 0, 20, 10), Rect::make(2, 0, 12, 10), Rect::make(0, 0, 24, 10));

    // The request repeats the primary's own direction and the result is mirrored all the same.
    // About the centres 8, 10 and 12 the guide at 5 would land on 11, 15 and 19; a linked guide
    // has room for one position, and the black one is kept.
    const auto made = create(AlternateDirection::leftToRight, {});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->customGuides().front().positions, Weighted<double>(19.0));
}

TEST_F(ProxyAlternatesTest, ALocaleAlternateCopiesItsSourceUnmirrored)
{
    primary->setLeftMargin(Weighted<double>(true, 1.0, 2.0, 3.0));
    primary->setRightMargin(Weighted<double>(20.0));
    const auto guideID = platform::UUID::random();
    primary->setCustomGuides({GuideLine(guideID, GuideLine::Axis::vertical, 5.0, true)});
    primary->setRotationAnchor(Weighted<Point>(Point {7, 8}));
    addBox(*skeleton.layer, Rect::make(0, 0, 20, 10));

    const auto made = create(AlternateDirection::unspecified, {"fr"});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->leftMargin(), primary->leftMargin());
    EXPECT_EQ(made->rightMargin(), primary->rightMargin());
    ASSERT_EQ(made->customGuides().size(), 1u);
    EXPECT_NE(made->customGuides().front().id, guideID);
    // Mirroring about the box's centre of 10 would have moved this guide to 15. It stays at 5, and
    // only its identifier is new.
    EXPECT_EQ(made->customGuides().front().positions, Weighted<double>(5.0));
    EXPECT_EQ(made->rotationAnchor(), primary->rotationAnchor());
    const auto proxy = onlyProxy(*made);
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->placement(), Weighted(InstancePlacement::identity()));
    EXPECT_EQ(made->localeSet(), std::vector<std::string> {"fr"});
    EXPECT_TRUE(ProxyAlternates::isPristineAlternate(*made));
}

// Without locales the source is the default of the opposite direction, since it will be mirrored;
// with locales it is the default of the same direction. The French alternate is left-to-right too,
// but it has locales and so is not picked as a default.
TEST_F(ProxyAlternatesTest, TheSourceIsTheDefaultOfTheRightDirectionElseThePrimary)
{
    primary->setDirection(AlternateDirection::leftToRight);
    const auto french = addAlternate(AlternateDirection::leftToRight, {"fr"});
    const auto rtl = addAlternate(AlternateDirection::rightToLeft, {});
    EXPECT_EQ(ProxyAlternates::sourceAlternate(*variant, AlternateDirection::rightToLeft, {}), primary);
    EXPECT_EQ(ProxyAlternates::sourceAlternate(*variant, AlternateDirection::leftToRight, {}), rtl);
    EXPECT_EQ(ProxyAlternates::sourceAlternate(*variant, AlternateDirection::rightToLeft, {"de"}), rtl);
    EXPECT_EQ(ProxyAlternates::sourceAlternate(*variant, AlternateDirection::unspecified, {"de"}), primary)
        << "no unspecified default: the primary";
    EXPECT_NE(french, nullptr);
}

// Calls the command directly because create() is tied to the fixture's own variant. Null must come
// back with no half-made alternate or proxy left behind.
TEST_F(ProxyAlternatesTest, AVariantWithoutAlternatesGetsNone)
{
    open();
    const auto empty = controller().variants()->newObject();
    const auto before = controller().alternates()->all().size();
    auto group = controller().openChangeGroup();
    EXPECT_FALSE(ProxyAlternates(*viewModel).createAlternate(empty, AlternateDirection::rightToLeft, {}));
    group.close();
    EXPECT_EQ(controller().alternates()->all().size(), before);
    EXPECT_EQ(controller().proxies()->all().size(), 0u);
}

TEST_F(ProxyAlternatesTest, AnyEditOfTheNewAlternateMakesItNoLongerPristine)
{
    primary->setDirection(AlternateDirection::leftToRight);
    addBox(*skeleton.layer, Rect::make(0, 0, 20, 10));
    // Each entry pairs a label for failure messages with one edit. Together they cover the layer's
    // content, the layer count, overrides, placement and role, so a change to the pristine check
    // that ignores one of these fails under its label.
    const std::vector<std::pair<const char*, std::function<void(OrvaneCore::AlternateModel&)>>> edits {
        {"a shape on the layer",
            [&](OrvaneCore::AlternateModel& made) {
                addBox(*made.orderedLayers().front(), Rect::make(0, 0, 1, 1));
            }},
        {"a second layer", [&](OrvaneCore::AlternateModel& made) { addLayer(made); }},
        {"a layer override",
            [&](OrvaneCore::AlternateModel& made) {
                onlyProxy(made)->setLayerOverrides({{skeleton.layer->id().stringValue(),
                    Weighted(OrvaneCore::ProxyLayerOverride {1, 0, 0})}});
            }},
        {"the proxy moved at one weight",
            [&](OrvaneCore::AlternateModel& made) {
                // Changes black alone and keeps the flip, so a check that looked just at the
                // regular weight would miss it.
                auto placement = onlyProxy(made)->placement();
                placement.set(
                    InstancePlacement {1, true, 0, 0.5, 0}, OrvaneCore::AffectedWeights::only(Weight::black));
                onlyProxy(made)->setPlacement(placement);
            }},
        {"the proxy scaled",
            [&](OrvaneCore::AlternateModel& made) {
                onlyProxy(made)->setPlacement(Weighted(InstancePlacement {2, true, 0, 0, 0}));
            }},
        {"the proxy unflipped",
            [&](OrvaneCore::AlternateModel& made) {
                onlyProxy(made)->setPlacement(Weighted(InstancePlacement::identity()));
            }},
        {"the layer's role",
            [&](OrvaneCore::AlternateModel& made) {
                made.orderedLayers().front()->setRole(OrvaneCore::LayerRole::badge);
            }},
    };
    for (const auto& [what, edit] : edits) {
        const auto made = create(AlternateDirection::rightToLeft, {});
        ASSERT_TRUE(made);
        // Asserting the pristine state before the edit ties the later false to that edit. Deleting
        // the alternate afterwards lets the next entry start from the same document.
        ASSERT_TRUE(ProxyAlternates::isPristineAlternate(*made)) << what;
        edit(*made);
        EXPECT_FALSE(ProxyAlternates::isPristineAlternate(*made)) << what;
        viewModel->deleteAlternate(made);
    }
    // An ordinary alternate with a drawn box is not pristine either.
    EXPECT_FALSE(ProxyAlternates::isPristineAlternate(*primary));
}

} // namespace
} // namespace OrvaneAppKit
