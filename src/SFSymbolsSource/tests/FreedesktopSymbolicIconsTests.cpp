/*
 * Takes icon-theme files through the catalogue, the extractor and the provider. Templates are
 * checked by importing them back as SVG and measuring each master, so the expected boxes are in
 * document coordinates, with the baseline at y 696. Two tests read a fixture theme whose folder
 * comes from a macro set by the build; the last reads the installed Adwaita theme and is skipped
 * where that is absent.
 */
#include "SFSymbolsSource/FreedesktopSymbolicIcons.h"
#include "SFSymbolsSource/SFSymbolsProvider.h"
#include "SFSymbolsSource/SystemSymbolExtractor.h"

#include "KQCanvasSVG/SVGImporter.h"
#include "vector-scene/VectorGroup.h"
#include "vector-scene/VectorShape.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace SFSymbolsSource {
namespace {

using namespace KQIconSourceContract;
using Strings = std::vector<std::string>;

// The order of the themes matters: Test comes first, so its file is the one expected when both
// have an icon.
FreedesktopSymbolicIcons fixtureIcons()
{
    return FreedesktopSymbolicIcons::load({"Test", "Other"}, {ORVANE_ICON_THEME_FIXTURE});
}

// Searches depth first and returns null when no group has the id. The pointer refers into the
// given tree and is valid only as long as that tree is.
const KQVectorScene::VectorGroup* findGroup(const KQVectorScene::VectorGroup& group, const std::string& id)
{
    if (group.id == id)
        return &group;
    for (const auto& child : group.children) {
        if (const auto* subgroup = child.group()) {
            if (const auto* found = findGroup(*subgroup, id))
                return found;
        }
    }
    return nullptr;
}

// The template read back as SVG: each master's group and the box of its outlines in the
// document's coordinates.
std::map<std::string, platform::Rect> masterBoxes(const platform::Data& svg)
{
    auto [scene, report] = KQCanvasSVG::SVGImporter {}.makeScene(svg);
    std::map<std::string, platform::Rect> boxes;
    for (const char* master : {"Ultralight-S", "Regular-S", "Black-S"}) {
        const auto* group = findGroup(scene.root, master);
        // A master that is not found is left out of the map, which is why callers assert a size of
        // three before looking at the boxes.
        if (!group)
            continue;
        // Starting from a null box lets the first shape set it; a zero rectangle would pull the
        // origin into every result.
        platform::Rect box = platform::Rect::null();
        for (const auto& child : group->children) {
            if (const auto* shape = child.shape()) {
                // The group's transform carries the outline from template units to its place in
                // the document, so the bare path would measure wrongly. Only shapes directly
                // inside the master are counted, not those in nested groups.
                platform::Rect shapeBox = shape->path.graphicsPath()
                                              .transformed(shape->transform.concatenating(group->transform))
                                              .pathBoundingBox();
                box = box.isNull() ? shapeBox : box.unionWith(shapeBox);
            }
        }
        boxes[master] = box;
    }
    return boxes;
}

TEST(FreedesktopSymbolicIcons, ThemesBecomeACatalogueByContext)
{
    FreedesktopSymbolicIcons icons = fixtureIcons();
    const auto& catalog = icons.catalog();
    EXPECT_EQ(catalog.allSymbols(),
        (Strings {"broken-symbolic", "dialog-warning-symbolic", "edit-copy-symbolic", "go-up-symbolic",
            "star-symbolic"}));
    std::vector<KQSymbolCatalog::SystemSymbolCatalog::Category> categories {{"all", "square.grid.2x2", "All"},
        {"actions", "broken-symbolic", "Actions"}, {"status", "dialog-warning-symbolic", "Status"}};
    EXPECT_EQ(catalog.categories(), categories);
    EXPECT_EQ(catalog.symbols("status"), (Strings {"dialog-warning-symbolic"}));
    // The words may come in any order. The next search matches through the category, as the icon's
    // name does not contain "status".
    EXPECT_EQ(catalog.search("copy edit"), (Strings {"edit-copy-symbolic"}));
    EXPECT_EQ(catalog.search("status"), (Strings {"dialog-warning-symbolic"}));
    // The first theme's icon wins.
    EXPECT_EQ(icons.file("go-up-symbolic"),
        std::filesystem::path(ORVANE_ICON_THEME_FIXTURE) / "Test/scalable/actions/go-up-symbolic.svg");
    EXPECT_FALSE(icons.file("plain"));
}

TEST(FreedesktopSymbolicIcons, AnIconBecomesATemplateOnTheBaseline)
{
    FreedesktopSymbolicIcons icons = fixtureIcons();
    SystemSymbolExtractor extractor(*icons.glyphSource());
    platform::Data svg = extractor.annotatedSVG("dialog-warning-symbolic");
    std::string_view text = platform::stringView(svg);
    EXPECT_NE(text.find("id=\"Symbols\""), std::string_view::npos);
    EXPECT_NE(text.find("-sfsymbols-"), std::string_view::npos);
    auto boxes = masterBoxes(svg);
    ASSERT_EQ(boxes.size(), 3u);
    // The 32 × 16 drawing's triangle fills its right half: 70 high on the baseline at 696.
    for (const auto& [master, box] : boxes) {
        // The 16-unit height becomes 70, a factor of 4.375. The 32-unit width therefore becomes
        // 140, its right half starts at 16 × 4.375 = 70, and the top edge is 696 - 70 = 626.
        EXPECT_NEAR(box.minY(), 626, 1e-9) << master;
        EXPECT_NEAR(box.maxY(), 696, 1e-9) << master;
        EXPECT_NEAR(box.minX(), 70, 1e-9) << master;
        EXPECT_NEAR(box.maxX(), 140, 1e-9) << master;
    }
    // The right margin comes from the width of the whole drawing, not from the triangle, which is
    // only 70 wide.
    EXPECT_NE(
        text.find("right-margin-Regular-S\" style=\"fill:none;stroke:#00AEEF;stroke-width:0.5;\" x1=\"140\""),
        std::string_view::npos);

    // The lighter half of a two-tone icon keeps its opacity.
    std::string copy(platform::stringView(extractor.annotatedSVG("edit-copy-symbolic")));
    EXPECT_NE(copy.find(".hierarchical-1:secondary {opacity:0.5;"), std::string::npos);

    // The catalogue lists this icon although no glyph can be had from it, so the error must be
    // noVectorGlyph rather than noImage. The ADD_FAILURE catches the case where nothing is thrown.
    try {
        extractor.annotatedSVG("broken-symbolic");
        ADD_FAILURE();
    } catch (const SystemSymbolExtractor::ExtractError& error) {
        EXPECT_EQ(error.kind(), SystemSymbolExtractor::ExtractError::Kind::noVectorGlyph);
    }
}

TEST(FreedesktopSymbolicIcons, TheInstalledAdwaitaIconsAreServedThroughTheProvider)
{
    // GTEST_SKIP also returns from the test, so nothing below runs without the theme.
    if (!std::filesystem::exists("/usr/share/icons/Adwaita/index.theme"))
        GTEST_SKIP() << "adwaita-icon-theme is not installed";
    FreedesktopSymbolicIcons icons = FreedesktopSymbolicIcons::load({"Adwaita"}, {"/usr/share/icons"});
    SFSymbolsProvider provider(icons.catalog(), icons.glyphSource(), "The GNOME Project");

    auto categories = provider.categories(std::nullopt, {});
    // The assertion stops the test before the indexing below could run past the end.
    ASSERT_GT(categories.size(), 2u);
    EXPECT_EQ(categories[0].id.rawValue, "all");
    EXPECT_TRUE(std::any_of(
        categories.begin(), categories.end(), [](const auto& c) { return c.id.rawValue == "actions"; }));

    // More than 300 icons are expected despite a page size of 120, because the provider puts every
    // match in one page.
    IconPage all = provider.icons({std::nullopt, std::nullopt, std::nullopt, 120, std::nullopt}, {});
    EXPECT_GT(all.icons.size(), 300u);
    EXPECT_EQ(all.approximateTotal, static_cast<std::int64_t>(all.icons.size()));
    // Neither the cursor nor the page size of 10 has an effect: more than 10 icons must come back.
    IconPage actions = provider.icons(
        {std::nullopt, IconCategoryID {"actions"}, IconPageCursor {"x"}, 10, std::nullopt}, {});
    EXPECT_GT(actions.icons.size(), 10u);
    EXPECT_LT(actions.icons.size(), all.icons.size());
    IconPage found = provider.icons({"edit copy", std::nullopt, std::nullopt, 120, std::nullopt}, {});
    ASSERT_FALSE(found.icons.empty());
    EXPECT_EQ(found.icons[0].id.rawValue, "edit-copy-symbolic");

    IconImportResult result = provider.importData(IconID {"edit-copy-symbolic"}, {});
    EXPECT_EQ(result.payload.kind, IconImportPayload::Kind::sfSymbolTemplateSVG);
    EXPECT_EQ(result.attribution->author, "The GNOME Project");
    auto boxes = masterBoxes(result.payload.data);
    ASSERT_EQ(boxes.size(), 3u);
    for (const auto& [master, box] : boxes) {
        // Installed icons may leave space around their shapes, so the outlines need only lie
        // between 626 and 696 rather than fill that height.
        EXPECT_GE(box.minY(), 626 - 1e-6) << master;
        EXPECT_LE(box.maxY(), 696 + 1e-6) << master;
        EXPECT_GT(box.size.width, 30) << master;
    }
}

} // namespace
} // namespace SFSymbolsSource
