#include "TemplateTestSupport.h"

#include "OrvaneCore/Compile/tests/CompileTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Template/AndroidVectorDrawableExporter.h"
#include "OrvaneCore/Template/SFSymbolExporter.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneCore;

// An alternate of one layer holding one filled 80 × 70 box between the margins.
CompileSnapshot boxSnapshot()
{
    SnapshotShape shape
        = CompileTestSupport::snapshotShape("Box", ShapeGeometry::rectangle({{10, 30}, {80, 70}}));
    shape.hasStroke = false;
    auto layer = std::make_shared<SnapshotLayer>();
    layer->id = CompileTestSupport::groupID();
    layer->name = "Layer";
    layer->children.push_back(SnapshotNode {std::make_shared<const SnapshotShape>(std::move(shape))});
    auto alternate = std::make_shared<SnapshotAlternate>();
    alternate->id = CompileTestSupport::groupID();
    alternate->nameSuffix = ".fill";
    alternate->layers.push_back(layer);
    alternate->leftMargin = Weighted<double>(10.0);
    alternate->rightMargin = Weighted<double>(90.0);
    alternate->baseline = 100;
    alternate->capline = 30;
    CompileSnapshot snapshot;
    snapshot.alternate = alternate;
    snapshot.alternates[alternate->id] = alternate;
    return snapshot;
}

TEST(SnapshotExport, TemplateMastersAndDrawablesFromACompiledSnapshot)
{
    const CompileSnapshot snapshot = boxSnapshot();
    const SFSymbolExporter exporter(SFTemplateVersion::sfSymbols7, SFMasterSet::threeSmallWeights);
    std::vector<std::string> warnings;
    const auto svg = exporter.svg(snapshot, "star.fill", {}, std::nullopt, nullptr, {}, warnings);
    ASSERT_TRUE(svg);
    EXPECT_NE(svg->find("Generated from star.fill</text>"), std::string::npos);
    EXPECT_EQ(std::count(svg->begin(), svg->end(), '\n') > 20, true);
    EXPECT_NE(svg->find("class=\"monochrome-0 "), std::string::npos) << *svg;

    const auto masters = exporter.masters(snapshot, {}, std::nullopt, {}, warnings);
    ASSERT_TRUE(masters);
    ASSERT_EQ(masters->size(), 3u);
    EXPECT_EQ((*masters)[1].master.canvas, (platform::Size {80, 70}));
    EXPECT_NEAR((*masters)[1].master.baseline, 0, 1e-9);

    EXPECT_FALSE(exporter.svg(CompileSnapshot {}, "x", {}, std::nullopt, nullptr, {}, warnings));
    EXPECT_FALSE(exporter.masters(CompileSnapshot {}, {}, std::nullopt, {}, warnings));
    EXPECT_FALSE(exporter.replacePairMasters(snapshot, CompileSnapshot {}, {}, std::nullopt, {}, warnings));
    const auto pair = exporter.replacePairMasters(snapshot, snapshot, {}, std::nullopt, {}, warnings);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->chosen.size(), 3u);

    const AndroidVectorDrawableExporter android(SFSymbolCompiler {}, AndroidVectorDrawableWriter {});
    const auto files = android.files(snapshot, "star.fill", RenderMode::monochrome, {}, warnings);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[1].fileName, "ic_star_fill_regular.xml");
    // Cap height 70 becomes 18: the box spans 80 × 18/70 around x = 12.
    EXPECT_NE(files[1].xml.find("1.714"), std::string::npos) << files[1].xml;
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST(SnapshotExport, TheControllerExportsTheFirstVariantThatIsNotSeparate)
{
    const SFSymbolExporter exporter(SFTemplateVersion::sfSymbols6, SFMasterSet::threeSmallWeights);
    auto controller = OrvaneModelController::create();
    std::vector<std::string> warnings;
    EXPECT_FALSE(exporter.svg(*controller, {}, {}, warnings)) << "no variant";

    controller->document()->setSymbolName("star");
    auto separate = controller->variants()->newObject(std::nullopt, [](VariantModel& v) {
        v.setRole(VariantRole::separate);
        v.setNameSuffix(".slash");
    });
    EXPECT_EQ(SFSymbolExporter::exportedVariant(*controller), separate)
        << "every variant separate: the first";
    EXPECT_FALSE(exporter.svg(*controller, {}, {}, warnings)) << "its variant has no alternate";
    const auto slashAlternate = controller->alternates()->newObject(
        std::nullopt, [&](AlternateModel& a) { a.setParentVariantID(separate->id()); });
    const auto slash = exporter.svg(*controller, {}, {}, warnings);
    ASSERT_TRUE(slash);
    EXPECT_NE(slash->find("Generated from star.slash</text>"), std::string::npos);
    EXPECT_FALSE(exporter.masters(*controller, {}, {}, warnings)) << "an empty alternate has no masters";

    auto primary
        = controller->variants()->newObject(std::nullopt, [](VariantModel& v) { v.setNameSuffix(".fill"); });
    const auto fillAlternate = controller->alternates()->newObject(
        std::nullopt, [&](AlternateModel& a) { a.setParentVariantID(primary->id()); });
    EXPECT_EQ(SFSymbolExporter::exportedVariant(*controller), primary);
    const auto fill = exporter.svg(*controller, {}, {}, warnings);
    ASSERT_TRUE(fill);
    EXPECT_NE(fill->find("Generated from star.fill</text>"), std::string::npos);

    EXPECT_NE(exporter.svg(fillAlternate, "moon").find("Generated from moon</text>"), std::string::npos);
    warnings.clear();
    SFSymbolDefaults draw;
    draw.variableMode = SFSymbolDefaults::VariableMode::draw;
    EXPECT_FALSE(
        exporter.replacePairMasters(fillAlternate, slashAlternate, {}, {}, {}, draw, std::nullopt, warnings));
    EXPECT_TRUE(warnings.empty()) << "nothing compiled, nothing resolved";
}

} // namespace
