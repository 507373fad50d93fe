// Instance placements, fold and flip, adornments, proxies, slashes and images.

#include "DocumentTestSupport.h"

#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Values/ValueJSON.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace OrvaneCore::DocumentTesting {
namespace {

constexpr double pi = std::numbers::pi;

void expectNear(const InstancePlacement& actual, const InstancePlacement& expected)
{
    EXPECT_NEAR(actual.scale, expected.scale, 1e-9);
    EXPECT_EQ(actual.flippedH, expected.flippedH);
    EXPECT_NEAR(actual.offsetX, expected.offsetX, 1e-9);
    EXPECT_NEAR(actual.offsetY, expected.offsetY, 1e-9);
    EXPECT_NEAR(actual.rotation, expected.rotation, 1e-9);
}

TEST(InstancePlacement, TransformAboutThePivot)
{
    const platform::Point pivot {3, 7};
    EXPECT_EQ(InstancePlacement::identity().transform(pivot), platform::AffineTransform::identity());
    EXPECT_EQ((InstancePlacement {2, false, 10, 0, 0}).transform(pivot).apply(platform::Point {1, 1}),
        (platform::Point {12, 2}));
    EXPECT_EQ((InstancePlacement {1, true, 0, 0, 0}).transform({5, 0}).apply(platform::Point {0, 0}),
        (platform::Point {10, 0}));
    const auto turned
        = (InstancePlacement {1, false, 0, 0, pi / 2}).transform({1, 1}).apply(platform::Point {2, 1});
    EXPECT_NEAR(turned.x, 1, 1e-12);
    EXPECT_NEAR(turned.y, 2, 1e-12);
}

TEST(InstancePlacement, FromMatrixCases)
{
    const platform::Point pivot {4, 6};
    expectNear(InstancePlacement::fromMatrix({-1, 0, 0, 1, 2 * pivot.x, 0}, pivot), {1, true, 0, 0, 0});
    const auto vertical = InstancePlacement::fromMatrix({1, 0, 0, -1, 0, 2 * pivot.y}, pivot);
    EXPECT_TRUE(vertical.flippedH);
    EXPECT_NEAR(std::abs(vertical.rotation), pi, 1e-12);
    expectNear(
        InstancePlacement::fromMatrix(platform::AffineTransform::scale(2, 3), {0, 0}), {2, false, 0, 0, 0});
    expectNear(InstancePlacement::fromMatrix({0, 0, 0, 0, 4, 5}, pivot), {0, false, 4, 5, 0});
    const InstancePlacement original {1.5, true, 7, -2, 0.3};
    expectNear(InstancePlacement::fromMatrix(original.transform({3, 4}), {3, 4}), original);
}

TEST(InstancePlacement, CodingAndEquality)
{
    const auto read = decodeValueJSON<InstancePlacement>(R"({"scale":1,"offsetX":2,"offsetY":3})");
    EXPECT_FALSE(read.flippedH);
    EXPECT_EQ(read.rotation, 0);
    EXPECT_THROW(decodeValueJSON<InstancePlacement>(R"({"offsetX":2,"offsetY":3})"), platform::DecodingError);
    EXPECT_EQ(encodeValueJSON(InstancePlacement::identity()),
        R"({"flippedH":false,"offsetX":0.0,"offsetY":0.0,"rotation":0.0,"scale":1.0})");
    const InstancePlacement negativeZero {1, false, -0.0, 0, 0};
    EXPECT_EQ(negativeZero, InstancePlacement::identity());
    EXPECT_EQ(
        std::hash<InstancePlacement> {}(negativeZero), std::hash<InstancePlacement> {}(InstancePlacement {}));
}

struct Placed : ::testing::Test {
    std::shared_ptr<TestController> controller = TestController::make();
    std::shared_ptr<AdornmentModel> adornment = controller->make<AdornmentModel>();
};

TEST_F(Placed, FoldByTranslationScaleAndMirror)
{
    adornment->setPlacement(
        Weighted<InstancePlacement>(true, {1, false, 1, 1, 0}, {2, false, 0, 0, 0}, {3, false, 5, 5, 0}));
    adornment->foldPlacement(platform::AffineTransform::translation(2, 3), {0, 0});
    EXPECT_NEAR(adornment->placement().black.offsetX, 7, 1e-12);
    EXPECT_NEAR(adornment->placement().ultralight.offsetY, 4, 1e-12);
    adornment->foldPlacement(platform::AffineTransform::scale(2, 2), {0, 0});
    EXPECT_NEAR(adornment->placement().regular.scale, 4, 1e-12);
    EXPECT_NEAR(adornment->placement().regular.offsetX, 4, 1e-12);
    adornment->foldPlacement(platform::AffineTransform::scale(-1, 1), {0, 0});
    EXPECT_TRUE(adornment->placement().ultralight.flippedH);

    adornment->setPlacement(Weighted<InstancePlacement>(false, {1, false, 9, 9, 0}, {1, false, 0, 0, 4}, {}));
    adornment->foldPlacement(platform::AffineTransform::identity(), {0, 0});
    EXPECT_NEAR(adornment->placement().regular.rotation, 4 - 2 * pi, 1e-12);
    EXPECT_EQ(adornment->placement().ultralight, adornment->placement().regular);
}

TEST_F(Placed, FlipsMirrorAboutThePivotAndHonourTheLink)
{
    adornment->setPlacement(Weighted<InstancePlacement>(InstancePlacement {1, false, 0, 0, 0.4}));
    adornment->flipPlacement(true, {2, 2}, Weight::regular);
    expectNear(adornment->placement().regular, {1, true, 0, 0, -0.4});
    adornment->flipPlacement(true, {2, 2}, Weight::regular);
    expectNear(adornment->placement().regular, {1, false, 0, 0, 0.4});

    adornment->setPlacement(Weighted<InstancePlacement>(InstancePlacement {}));
    adornment->flipPlacement(false, {2, 2}, Weight::regular);
    EXPECT_TRUE(adornment->placement().black.flippedH);
    EXPECT_NEAR(std::abs(adornment->placement().black.rotation), pi, 1e-12);

    adornment->setPlacement(Weighted<InstancePlacement>(InstancePlacement {}));
    adornment->setLinkedAcrossWeights(false);
    adornment->flipPlacement(true, {2, 2}, Weight::black);
    EXPECT_TRUE(adornment->placement().isVariable());
    EXPECT_TRUE(adornment->placement().black.flippedH);
    EXPECT_EQ(adornment->placement().regular, InstancePlacement::identity());
}

TEST_F(Placed, AdornmentDefaultsKindAndTranslation)
{
    EXPECT_EQ(adornment->kind(), AdornmentKind::badgePlate);
    EXPECT_EQ(adornment->placement(), Weighted<InstancePlacement>(InstancePlacement::identity()));
    EXPECT_EQ(adornment->definition(), nullptr);
    ReportedKeys<AdornmentModel> reports(*controller->collection<AdornmentModel>());
    adornment->setKind(std::nullopt);
    EXPECT_EQ(adornment->kindRaw(), "");
    adornment->translateAsObject({3, -2});
    EXPECT_EQ(adornment->placement().black.offset(), (platform::Point {3, -2}));
    EXPECT_EQ(reports.keys, (std::vector<std::string> {"kindRaw", "placementJSON"}));
    controller->undo().undo();
    EXPECT_EQ(adornment->placementJSON().text(), "");

    controller->undo().removeAllActions();
    adornment->setPlacement(adornment->placement());
    EXPECT_TRUE(controller->undo().canUndo());
    controller->undo().removeAllActions();
    adornment->setPlacement(adornment->placement());
    EXPECT_FALSE(controller->undo().canUndo());
}

TEST(ProxyModel, PlacementOverridesAndOlderFits)
{
    ProxyModel proxy(KQFile::ModelID::random(ProxyModel::modelType()));
    EXPECT_EQ(proxy.placement(), Weighted<InstancePlacement>(InstancePlacement::identity()));
    EXPECT_TRUE(proxy.layerOverrides().empty());
    proxy.setLayerOverrides({});
    EXPECT_EQ(proxy.layerOverridesJSON().text(), "");

    proxy.decode(
        {{"fitJSON",
             KQFile::ObjectValue(std::string(
                 R"({"isVariable":false,"ultralight":{"scale":2,"offsetX":1,"offsetY":1},"regular":{"scale":2,"offsetX":1,"offsetY":1},"black":{"scale":2,"offsetX":1,"offsetY":1}})"))},
            {"layerOverridesJSON",
                KQFile::ObjectValue(std::string(
                    R"({"L":{"isVariable":false,"ultralight":{"offsetX":0,"offsetY":0,"rotation":0,"flippedH":false},"regular":{"offsetX":0,"offsetY":0,"rotation":0,"flippedH":false},"black":{"offsetX":0,"offsetY":0,"rotation":0,"flippedH":false}}})"))}});
    EXPECT_EQ(proxy.placement().regular, (InstancePlacement {2, false, 1, 1, 0}));
    EXPECT_TRUE(proxy.layerOverrides().empty());
    proxy.decode({{"fitJSON",
        KQFile::ObjectValue(std::string(R"({"regular":{"scale":2,"offsetX":1,"offsetY":1}})"))}});
    EXPECT_EQ(proxy.placement(), Weighted<InstancePlacement>(InstancePlacement::identity()));
}

TEST(ProxyModel, LegacyRotationMovesIntoThePlacement)
{
    auto controller = TestController::make();
    auto proxy = controller->make<ProxyModel>();
    ReportedKeys<ProxyModel> reports(*controller->collection<ProxyModel>());
    proxy->normaliseLegacyRotation();
    EXPECT_TRUE(reports.keys.empty());
    proxy->setRotation(0.5);
    reports.keys.clear();
    proxy->normaliseLegacyRotation();
    EXPECT_EQ(proxy->rotation(), 0);
    EXPECT_EQ(proxy->placement().ultralight.rotation, 0.5);
    EXPECT_FALSE(proxy->placement().isVariable());
    EXPECT_EQ(reports.keys, (std::vector<std::string> {"fitJSON", "rotation"}));

    proxy->setRotation(std::numeric_limits<double>::quiet_NaN());
    proxy->normaliseLegacyRotation();
    EXPECT_EQ(proxy->rotation(), 0);
    EXPECT_EQ(proxy->placement().regular.rotation, 0.5);
}

TEST(ProxyModel, ResolvedTargetFallsBackToThePrimaryAlternate)
{
    auto controller = TestController::make();
    auto variant = controller->make<VariantModel>();
    auto primary
        = controller->make<AlternateModel>([&](AlternateModel& a) { a.setParentVariantID(variant->id()); });
    auto proxy = controller->make<ProxyModel>();
    EXPECT_EQ(proxy->resolvedTarget(), nullptr);
    proxy->setTarget(variant);
    proxy->setTargetAlternateID(KQFile::ModelID::random(AlternateModel::modelType()));
    EXPECT_EQ(proxy->resolvedTarget(), primary);
    auto clone = proxy->cloned();
    EXPECT_EQ(clone->targetID(), proxy->targetID());
    proxy->translateAsObject({1, 2});
    EXPECT_EQ(proxy->placement().black.offset(), (platform::Point {1, 2}));
}

TEST(ProxyLayerOverride, MatrixOfAVerticalMirror)
{
    const platform::Point pivot {3, 5};
    const auto value = ProxyLayerOverride::fromMatrix({1, 0, 0, -1, 0, 2 * pivot.y}, pivot);
    EXPECT_TRUE(value.flippedH);
    EXPECT_FALSE(value.flippedV);
    EXPECT_NEAR(std::abs(value.rotation), pi, 1e-12);
    EXPECT_NEAR(value.offsetX, 0, 1e-12);
    EXPECT_NEAR(value.offsetY, 0, 1e-12);
    EXPECT_EQ(ProxyLayerOverride::identity().transform(pivot), platform::AffineTransform::identity());
    const ProxyLayerOverride turned {2, -1, 0.7, true, false};
    const auto back = ProxyLayerOverride::fromMatrix(turned.transform(pivot), pivot);
    EXPECT_NEAR(back.rotation, 0.7, 1e-12);
    EXPECT_NEAR(back.offsetX, 2, 1e-12);
    EXPECT_TRUE(back.flippedH);
}

TEST(SlashModel, DefaultsInkMarginAndTranslation)
{
    auto controller = TestController::make();
    auto slash = controller->make<SlashModel>();
    EXPECT_EQ(slash->geometry(), Weighted<SlashGeometry>(SlashGeometry::defaultGeometry()));
    EXPECT_EQ(slash->stroke(), SlashModel::slashStroke());
    EXPECT_FALSE(slash->naturalGeometry().has_value());
    EXPECT_DOUBLE_EQ(slash->inkMargin(Weight::ultralight), 1.875);
    EXPECT_DOUBLE_EQ(slash->inkMargin(Weight::regular), 3.75);
    EXPECT_DOUBLE_EQ(slash->inkMargin(Weight::black), 6.5625);
    slash->setKnockout(Knockout(true, Weighted<double>(2.0)));
    EXPECT_DOUBLE_EQ(slash->inkMargin(Weight::regular), 5.75);

    slash->translateAsObject({5, -5});
    EXPECT_EQ(slash->geometry().black, (SlashGeometry {65, 5, 15, 55}));
    EXPECT_FALSE(slash->naturalGeometry().has_value());
    EXPECT_EQ(SlashGeometry::defaultGeometry().centrelineBox(), platform::Rect::make(10, 10, 50, 50));

    controller->undo().removeAllActions();
    slash->setNaturalGeometry(std::nullopt);
    EXPECT_FALSE(controller->undo().canUndo());
    SlashModel unreadable(KQFile::ModelID::random(SlashModel::modelType()));
    unreadable.decode({{"geometryJSON",
        KQFile::ObjectValue(std::string(
            R"({"isVariable":false,"ultralight":{"startX":1,"startY":1,"endX":1},"regular":{"startX":1,"startY":1,"endX":1},"black":{"startX":1,"startY":1,"endX":1}})"))}});
    EXPECT_EQ(unreadable.geometry(), Weighted<SlashGeometry>(SlashGeometry::defaultGeometry()));
}

TEST(ImageModel, TranslationMovesFrameAndPresentCentreStepByStep)
{
    auto controller = TestController::make();
    auto image = controller->make<ImageModel>(
        [](ImageModel& i) { i.setFrame(platform::Rect::make(10, 10, 40, 30)); });
    ReportedKeys<ImageModel> reports(*controller->collection<ImageModel>());
    image->translateAsObject({5, -2});
    EXPECT_EQ(image->frame(), platform::Rect::make(15, 8, 40, 30));
    EXPECT_FALSE(isPresentCentre(image->rotationCenter()));
    EXPECT_EQ(reports.keys, (std::vector<std::string> {"frame", "frame"}));

    image->setRotationCenter({20, 20});
    reports.keys.clear();
    image->translateAsObject({5, -2});
    EXPECT_EQ(image->rotationCenter(), (platform::Point {25, 18}));
    EXPECT_EQ(reports.keys.size(), 4U);

    image->setRotationCenter({std::numeric_limits<double>::quiet_NaN(), 3});
    image->translateAsObject({1, 1});
    EXPECT_EQ(image->rotationCenter().y, 3);
}

TEST(ImageModel, AttachmentComparesWithoutMetadataAndDecodingRemovesIt)
{
    auto controller = TestController::make();
    auto image = controller->make<ImageModel>([](ImageModel& i) {
        i.setImageFile(KQFile::ModelFile("image", "a.png", platform::Data {1, 2}));
    });
    controller->undo().removeAllActions();
    image->setImageFile(
        KQFile::ModelFile("image", "a.png", platform::Data {1, 2}, KQFile::ModelFile::Metadata {{"k", 1}}));
    EXPECT_FALSE(controller->undo().canUndo());
    EXPECT_EQ(image->cloned()->imageFile(), image->imageFile());
    image->decode({});
    EXPECT_FALSE(image->imageFile().has_value());
}

} // namespace
} // namespace OrvaneCore::DocumentTesting
