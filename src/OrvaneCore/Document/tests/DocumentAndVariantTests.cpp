// The document record, import attribution, variants with their alternate queries, and guides.

#include "DocumentTestSupport.h"

#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Values/LayerColor.h"
#include "OrvaneCore/Values/ValueJSON.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace OrvaneCore::DocumentTesting {
namespace {

TEST(DocumentModel, RotateDirectionDefaultsAndAcceptsAnyDirection)
{
    DocumentModel document(KQFile::ModelID::random(DocumentModel::modelType()));
    document.decode({});
    EXPECT_EQ(document.defaultRotateDirection(), SymbolDirection::clockwise);
    document.decode({{"defaultRotateDirectionRaw", KQFile::ObjectValue(std::string("up"))},
        {"defaultWiggleDirectionRaw", KQFile::ObjectValue(std::string("sideways"))}});
    EXPECT_EQ(document.defaultRotateDirection(), SymbolDirection::up);
    EXPECT_EQ(document.defaultWiggleDirection(), SymbolDirection::none);
}

TEST(DocumentModel, PopupIndexOutsideTheListGivesTheFirstCase)
{
    EXPECT_EQ(fromPopupIndex<SymbolDirection>(10), SymbolDirection::none);
    EXPECT_EQ(fromPopupIndex<SymbolDirection>(-1), SymbolDirection::none);
    EXPECT_EQ(fromPopupIndex<SymbolDirection>(9), SymbolDirection::anticlockwise);
    EXPECT_EQ(fromPopupIndex<AnimationOrder>(2), AnimationOrder::backToFront);
    EXPECT_EQ(popupIndex(SymbolDirection::clockwise), 8);
}

TEST(DocumentModel, ClearingThePathRemovesItsKey)
{
    DocumentModel document(KQFile::ModelID::random(DocumentModel::modelType()));
    document.setAssetCatalogPath("/Assets.xcassets");
    EXPECT_TRUE(document.encode()->contains("assetCatalogPath"));
    document.setAssetCatalogPath(std::nullopt);
    EXPECT_FALSE(document.encode()->contains("assetCatalogPath"));
}

TEST(ImportAttribution, CodingWritesPresentFieldsAndChecksKinds)
{
    EXPECT_EQ(encodeValueJSON(attributionFrom("Set")), R"({"sourceName":"Set"})");
    const auto read = decodeValueJSON<ImportAttribution>(
        R"({"sourceName":"Set","title":"Star","licenseURL":"https://example.org/l","future":1})");
    EXPECT_EQ(read.title, "Star");
    EXPECT_EQ(read.licenseURL, "https://example.org/l");
    for (const char* bad : {R"({"title":"Star"})", R"({"sourceName":"Set","title":3})",
             R"({"sourceName":"Set","licenseURL":"not a url"})"}) {
        EXPECT_THROW(decodeValueJSON<ImportAttribution>(bad), platform::DecodingError) << bad;
    }
    const ImportAttribution a = attributionFrom("Set", "none");
    const ImportAttribution b = attributionFrom("Set", "some");
    EXPECT_NE(a, b);
    EXPECT_NE(std::hash<ImportAttribution> {}(a), std::hash<ImportAttribution> {}(b));
}

TEST(DocumentModel, AttributionWithoutSourceNameReadsAsNone)
{
    DocumentModel document(KQFile::ModelID::random(DocumentModel::modelType()));
    document.decode({{"attributionJSON", KQFile::ObjectValue(std::string(R"({"title":"x"})"))}});
    EXPECT_FALSE(document.attribution().has_value());
}

struct VariantFixture : ::testing::Test {
    std::shared_ptr<TestController> controller = TestController::make();
    std::shared_ptr<VariantModel> variant = controller->make<VariantModel>();

    std::shared_ptr<AlternateModel> alternate(
        std::int64_t zOrder, AlternateDirection direction, std::vector<std::string> locales = {})
    {
        return controller->make<AlternateModel>([&](AlternateModel& a) {
            a.setParentVariantID(variant->id());
            a.setZOrder(zOrder);
            a.setDirection(direction);
            a.setLocaleSet(locales);
        });
    }
};

TEST_F(VariantFixture, WithoutAlternatesEveryQueryIsEmpty)
{
    EXPECT_TRUE(variant->orderedAlternates().empty());
    EXPECT_TRUE(variant->localeSets().empty());
    EXPECT_EQ(variant->primaryAlternate(), nullptr);
    EXPECT_EQ(variant->defaultAlternate(AlternateDirection::unspecified), nullptr);
    EXPECT_EQ(variant->alternate(AlternateDirection::unspecified, {}), nullptr);
    EXPECT_FALSE(variant->hasMultipleAlternates());
}

TEST_F(VariantFixture, AlternatesComeInZOrderAndLoneVariantsHaveNone)
{
    auto two = alternate(2, AlternateDirection::unspecified);
    auto zero = alternate(0, AlternateDirection::unspecified);
    auto one = alternate(1, AlternateDirection::unspecified);
    EXPECT_EQ(variant->orderedAlternates(), (std::vector {zero, one, two}));
    EXPECT_EQ(variant->primaryAlternate(), zero);
    EXPECT_TRUE(zero->isPrimary());
    EXPECT_FALSE(zero->cloned()->isPrimary());
    EXPECT_TRUE(variant->hasMultipleAlternates());
    EXPECT_TRUE(variant->cloned()->alternates().empty());
}

TEST_F(VariantFixture, LocaleQueries)
{
    alternate(0, AlternateDirection::leftToRight, {"de"});
    alternate(1, AlternateDirection::rightToLeft, {"de"});
    auto french = alternate(2, AlternateDirection::leftToRight, {"fr"});
    auto plain = alternate(3, AlternateDirection::leftToRight);
    auto both = alternate(4, AlternateDirection::leftToRight, {"fr", "de"});
    EXPECT_EQ(variant->localeSets(), (std::vector<std::vector<std::string>> {{"de"}, {"fr"}, {"de", "fr"}}));
    EXPECT_EQ(variant->defaultAlternate(AlternateDirection::leftToRight), plain);
    EXPECT_EQ(variant->defaultAlternate(AlternateDirection::rightToLeft), nullptr);
    EXPECT_EQ(variant->alternate(AlternateDirection::leftToRight, {"fr", "de"}), both);
    EXPECT_EQ(variant->alternate(AlternateDirection::leftToRight, {"fr"}), french);
    EXPECT_EQ(variant->alternate(AlternateDirection::leftToRight, {}), plain);
}

TEST_F(VariantFixture, ExportSuffixFollowsLocalesAndTheVariantsDirectionSetting)
{
    auto rtl = alternate(0, AlternateDirection::rightToLeft, {"he", "ar"});
    auto ltr = alternate(1, AlternateDirection::leftToRight);
    variant->setDirectionSetting(VariantDirectionSetting::both);
    EXPECT_EQ(rtl->exportSuffix(), ".ar.he.rtl");
    EXPECT_EQ(ltr->exportSuffix(), "");
    variant->setDirectionSetting(VariantDirectionSetting::rightToLeft);
    EXPECT_EQ(rtl->exportSuffix(), ".ar.he");
}

TEST(GuideLine, DecodingTakesTheOlderPositionAndRequiresAnAxis)
{
    const auto guide = decodeValueJSON<GuideLine>(R"({"axis":"vertical","position":12})");
    EXPECT_EQ(guide.positions, Weighted<double>(12.0));
    EXPECT_FALSE(guide.positions.isVariable());
    EXPECT_TRUE(guide.weightsLinked);
    EXPECT_THROW(decodeValueJSON<GuideLine>(R"({"position":12})"), platform::DecodingError);
    EXPECT_THROW(decodeValueJSON<GuideLine>(R"({"axis":"diagonal"})"), platform::DecodingError);
    GuideLine linked(guide.id, GuideLine::Axis::vertical, 12.0, true);
    GuideLine unlinked(guide.id, GuideLine::Axis::vertical, 12.0, false);
    EXPECT_NE(linked, unlinked);
    EXPECT_EQ(decodeValueJSON<GuideLine>(encodeValueJSON(linked)), linked);
    EXPECT_EQ(encodeValueJSON(linked).find("\"position\":"), std::string::npos);
}

TEST(AlternateModel, NewAlternateReadsItsFallbacks)
{
    AlternateModel alternate(KQFile::ModelID::random(AlternateModel::modelType()));
    EXPECT_EQ(alternate.direction(), AlternateDirection::unspecified);
    EXPECT_TRUE(alternate.isDefaultAlternate());
    EXPECT_EQ(alternate.exportSuffix(), "");
    EXPECT_EQ(alternate.leftMargin(), Weighted<double>(0.0));
    EXPECT_TRUE(alternate.customGuides().empty());
    EXPECT_FALSE(alternate.hasCustomRotationAnchor());
    EXPECT_EQ(alternate.rotationAnchor(), Weighted<platform::Point>(platform::Point {0, 0}));
    EXPECT_TRUE(alternate.layers().empty());
}

TEST(AlternateModel, NextLayerColourCyclesAndWrapsAtTheLargestIndex)
{
    auto controller = TestController::make();
    auto alternate = controller->make<AlternateModel>();
    EXPECT_EQ(alternate->nextLayerColour(), LayerColor::palette[0]);
    EXPECT_EQ(alternate->nextLayerColourIndex(), 1);
    for (int call = 1; call < 8; ++call)
        alternate->nextLayerColour();
    EXPECT_EQ(alternate->nextLayerColour(), LayerColor::palette[0]);
    controller->undo().undo();
    EXPECT_EQ(alternate->nextLayerColourIndex(), 8);

    alternate->setNextLayerColourIndex(-1);
    EXPECT_EQ(alternate->nextLayerColour(), LayerColor::palette[7]);
    EXPECT_EQ(alternate->nextLayerColourIndex(), 0);
    alternate->setNextLayerColourIndex(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(alternate->nextLayerColour(), LayerColor::palette[7]);
    EXPECT_EQ(alternate->nextLayerColourIndex(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(alternate->nextLayerColour(), LayerColor::palette[0]);
}

TEST(AlternateModel, LocaleSetIsStoredSortedAndEmptyAsNoText)
{
    auto controller = TestController::make();
    auto alternate = controller->make<AlternateModel>();
    alternate->setLocaleSet({"fr", "de"});
    EXPECT_EQ(alternate->storedFields().localeSetJSON.text(), R"(["de","fr"])");
    controller->undo().removeAllActions();
    alternate->setLocaleSet({"de", "fr"});
    alternate->setLocaleSet({"fr", "de"});
    EXPECT_FALSE(controller->undo().canUndo());
    alternate->setLocaleSet({});
    EXPECT_EQ(alternate->storedFields().localeSetJSON.text(), "");
    alternate->setCustomGuides({});
    EXPECT_EQ(alternate->storedFields().customGuidesJSON.text(), "[]");
    EXPECT_TRUE(alternate->customGuides().empty());
}

TEST(AlternateModel, UnreadableMarginsReadAsZeroAndStayStored)
{
    AlternateModel alternate(KQFile::ModelID::random(AlternateModel::modelType()));
    alternate.decode(
        {{"leftMarginJSON", KQFile::ObjectValue(std::string(R"({"black":1,"regular":1,"ultralight":1})"))},
            {"rightMarginJSON", KQFile::ObjectValue(std::string("margin"))}});
    EXPECT_EQ(alternate.leftMargin(), Weighted<double>(0.0));
    EXPECT_EQ(alternate.rightMargin(), Weighted<double>(0.0));
    EXPECT_EQ(*alternate.encode()->at("rightMarginJSON").string(), "margin");
}

TEST(AlternateModel, DefaultAnchorFollowsTheMarginsUntilOneIsWritten)
{
    auto controller = TestController::make();
    auto alternate = controller->make<AlternateModel>([](AlternateModel& a) {
        a.setLeftMargin(Weighted<double>(10.0));
        a.setRightMargin(Weighted<double>(90.0));
        a.setCapline(70);
    });
    EXPECT_EQ(alternate->rotationAnchor(), Weighted<platform::Point>(platform::Point {50, 35}));
    alternate->setRightMargin(Weighted<double>(110.0));
    EXPECT_EQ(alternate->rotationAnchor().regular, (platform::Point {60, 35}));
    alternate->setRotationAnchor(alternate->rotationAnchor());
    EXPECT_TRUE(alternate->hasCustomRotationAnchor());
    alternate->setRightMargin(Weighted<double>(130.0));
    EXPECT_EQ(alternate->rotationAnchor().regular, (platform::Point {60, 35}));
    controller->undo().undo();
    controller->undo().undo();
    EXPECT_FALSE(alternate->hasCustomRotationAnchor());
}

TEST(AlternateModel, NearlyIdentity)
{
    EXPECT_TRUE(isNearlyIdentity(platform::AffineTransform::identity()));
    EXPECT_TRUE(isNearlyIdentity(platform::AffineTransform::translation(1e-10, 0)));
    EXPECT_FALSE(isNearlyIdentity(platform::AffineTransform::translation(1e-9, 0)));
    EXPECT_FALSE(isNearlyIdentity(platform::AffineTransform::translation(std::nan(""), 0)));
}

} // namespace
} // namespace OrvaneCore::DocumentTesting
