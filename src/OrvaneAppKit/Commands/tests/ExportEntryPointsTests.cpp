/*
 * Checks how export choices are resolved and what the exporters produce: a template version or
 * master set comes from an explicit argument first, then from a stored preference. The fixture
 * keeps preferences in a map, and exports() wraps the shared view model and a lookup into that map
 * in a fresh ExportEntryPoints per call. Tests build the document, call open(), then edit
 * preferences between calls to see the next export follow. Optional results signal refusal, and
 * warnings are collected in a vector the caller owns.
 */
#include "KQCanvasSVG/SVGImporter.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/Export/ExportEntryPoints.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <map>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::SFMasterSet;
using OrvaneCore::SFTemplateVersion;
using platform::Rect;
using Testing::EditCommandTest;

class ExportEntryPointsTest : public EditCommandTest {
protected:
    // The transparent comparator std::less<> lets find() take the string_view key directly,
    // without building a std::string for the lookup.
    std::map<std::string, std::string, std::less<>> preferences;

    ExportEntryPoints exports()
    {
        // The lookup captures the fixture and reads the map when it is called, so a preference set
        // after open() is still seen. A missing key gives nullopt, which is distinct from a stored
        // empty string.
        return ExportEntryPoints(*viewModel, [this](std::string_view key) -> std::optional<std::string> {
            const auto found = preferences.find(key);
            return found == preferences.end() ? std::nullopt : std::optional(found->second);
        });
    }
};

TEST_F(ExportEntryPointsTest, TheTemplateFollowsThePreferenceAndReadsBack)
{
    addShape(Rect::make(10, 10, 40, 40));
    open();
    std::vector<std::string> warnings;
    // With an empty map and no argument, the built-in choice applies, and the note of sfSymbols7
    // must appear in the text.
    const auto svg7 = exports().exportSVG(std::nullopt, std::nullopt, warnings);
    ASSERT_TRUE(svg7);
    EXPECT_NE(svg7->find(OrvaneCore::noteText(SFTemplateVersion::sfSymbols7)), std::string::npos);
    const auto [scene, report] = KQCanvasSVG::SVGImporter {}.makeScene(std::string_view(*svg7));
    EXPECT_FALSE(scene.root.children.empty()) << "the project's reader reads the template back";

    preferences[std::string(OrvaneCore::templateVersionSettingsKey)] = "sfSymbols6";
    const auto svg6 = exports().exportSVG(std::nullopt, std::nullopt, warnings);
    ASSERT_TRUE(svg6);
    EXPECT_NE(svg6->find(OrvaneCore::noteText(SFTemplateVersion::sfSymbols6)), std::string::npos);
    // The preference still says sfSymbols6 here, so getting sfSymbols7 back proves that the
    // argument wins over it.
    EXPECT_EQ(
        exports().resolvedTemplateVersion(SFTemplateVersion::sfSymbols7), SFTemplateVersion::sfSymbols7);
}

TEST_F(ExportEntryPointsTest, SVGExportsCarryTheVariantSuffixAndMastersTheSymbolNameAlone)
{
    controller().document()->setSymbolName("star");
    skeleton.variant->setNameSuffix(".fill");
    addShape(Rect::make(10, 10, 40, 40), 0, [](OrvaneCore::ShapeModel& shape) {
        shape.setFill(OrvaneCore::Paint {OrvaneCore::MonoAssignment::solid,
            OrvaneCore::TierAssignment::primary, OrvaneCore::MultiAssignment::tint()});
    });
    open();
    const auto alternate = viewModel->activeAlternate();
    // The symbol export joins name and suffix, "star" + ".fill", while the master export below
    // leaves the suffix out.
    EXPECT_EQ(
        exports().prepareSymbolExport(alternate, std::nullopt, std::nullopt, false).symbolName, "star.fill");
    const auto masters = exports().prepareMasterExport(alternate, std::nullopt, false);
    EXPECT_EQ(masters.symbolName, "star");
    EXPECT_EQ(masters.baseSymbolName, "star");

    preferences[std::string(OrvaneCore::masterSetSettingsKey)] = "threeSmallWeights";
    EXPECT_EQ(exports().resolvedMasterSet(std::nullopt), SFMasterSet::threeSmallWeights);
    // The stored value is still threeSmallWeights, so this shows the explicit master set taking
    // precedence.
    EXPECT_EQ(exports().resolvedMasterSet(SFMasterSet::allWeights), SFMasterSet::allWeights);
    std::vector<std::string> warnings;
    const auto written = exports().exportMasters(std::nullopt, warnings);
    ASSERT_TRUE(written) << ::testing::PrintToString(warnings);
    EXPECT_EQ(written->size(), 3u);
}

TEST_F(ExportEntryPointsTest, AReplacePairExportsTheMastersOfBothSidesUnderTheSymbolName)
{
    controller().document()->setSymbolName("bell");
    const auto filled = [](OrvaneCore::ShapeModel& shape) {
        shape.setFill(OrvaneCore::Paint {OrvaneCore::MonoAssignment::solid,
            OrvaneCore::TierAssignment::primary, OrvaneCore::MultiAssignment::tint()});
    };
    addShape(Rect::make(10, 10, 40, 40), 0, filled);
    // The chosen side: a second alternate of the variant, with a wider shape on its own layer.
    const auto chosen
        = controller().alternates()->newObject(std::nullopt, [&](OrvaneCore::AlternateModel& made) {
              made.setParentVariantID(skeleton.variant->id());
              made.setZOrder(1);
          });
    // Ownership runs by ID from variant to alternate to layer to shape, so the objects are created
    // in that order: each needs the ID of the one before it.
    const auto chosenLayer = controller().layers()->newObject(
        std::nullopt, [&](OrvaneCore::LayerModel& made) { made.setAlternateID(chosen->id()); });
    controller().shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
        shape.setGeometry(OrvaneCore::ShapeGeometry::rectangle(Rect::make(5, 20, 80, 20)));
        shape.setParentLayerID(chosenLayer->id());
        filled(shape);
    });
    open();
    const auto current = viewModel->activeAlternate();
    ASSERT_TRUE(current);
    // If the new alternate were the active one, both sides of the pair would be the same and the
    // comparison of their SVG below could not hold.
    ASSERT_NE(current->id(), chosen->id());

    preferences[std::string(OrvaneCore::masterSetSettingsKey)] = "threeSmallWeights";
    const auto prepared = exports().prepareReplacePairExport(current, chosen);
    EXPECT_EQ(prepared.baseSymbolName, "bell");
    EXPECT_EQ(prepared.exporter.masterSet, SFMasterSet::threeSmallWeights);
    // No template preference is set, yet the pair uses sfSymbols6, unlike the plain SVG export,
    // which falls back to sfSymbols7.
    EXPECT_EQ(prepared.exporter.writer.templateVersion, SFTemplateVersion::sfSymbols6);
    EXPECT_TRUE(prepared.exporter.compiler.waitsForConcurrentCompute);
    EXPECT_TRUE(prepared.exporter.compiler.allowsTranslatedProducts);

    std::vector<std::string> warnings;
    const auto pair = exports().exportReplacePairMasters(current, chosen, warnings);
    ASSERT_TRUE(pair) << ::testing::PrintToString(warnings);
    // threeSmallWeights applies to both sides separately, giving three masters for each and six in
    // all.
    ASSERT_EQ(pair->current.size(), 3u);
    ASSERT_EQ(pair->chosen.size(), 3u);
    EXPECT_NE(pair->current.front().master.svg, pair->chosen.front().master.svg)
        << "each side from its own alternate";

    // A missing side refuses the whole pair; the current side is not exported alone.
    EXPECT_FALSE(exports().exportReplacePairMasters(current, nullptr, warnings));
}

TEST(ExportEntryPointsWithoutAlternateTest, NothingIsExportedAndNoWarningAdded)
{
    Testing::TestDocument document;
    const auto viewModel = document.open();
    std::vector<std::string> warnings;
    // Every key answers nullopt, so the empty results come from the document and not from a
    // preference.
    ExportEntryPoints exports(*viewModel, [](std::string_view) { return std::nullopt; });
    EXPECT_FALSE(exports.exportSVG(std::nullopt, std::nullopt, warnings));
    EXPECT_FALSE(exports.exportMasters(std::nullopt, warnings));
    EXPECT_TRUE(warnings.empty());
}

} // namespace
} // namespace OrvaneAppKit
