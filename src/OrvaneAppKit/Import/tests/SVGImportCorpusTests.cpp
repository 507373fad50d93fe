// Every symbolic icon of the installed Adwaita theme through the import that File ▸ Import runs:
// none may crash it, none may come back empty without an error saying why, and what it makes must
// draw as librsvg draws the file. The theme is a few hundred real files from other drawing tools,
// with the groups, transforms, opacities and odd path data that hand-made fixtures lack.
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/Import/tests/DrawingCoverage.h"

#include <algorithm>
#include <expected>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace OrvaneAppKit {
namespace {

using Testing::EditCommandTest;

const std::filesystem::path adwaita = "/usr/share/icons/Adwaita";

std::vector<std::filesystem::path> symbolicIcons()
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(adwaita, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (entry->is_regular_file() && name.ends_with("-symbolic.svg"))
            files.push_back(entry->path());
    }
    std::ranges::sort(files);
    return files;
}

class SVGImportCorpusTest : public EditCommandTest {
protected:
    void clearDocument()
    {
        for (const auto& shape : controller().shapes()->all())
            controller().shapes()->deleteObject(shape);
        for (const auto& group : controller().groups()->all())
            controller().groups()->deleteObject(group);
        for (const auto& clip : controller().clipMasks()->all())
            controller().clipMasks()->deleteObject(clip);
    }
};

TEST_F(SVGImportCorpusTest, EverySymbolicIconOfTheThemeImportsAndDrawsAsItsFileDoes)
{
    const auto files = symbolicIcons();
    if (files.size() < 100)
        GTEST_SKIP() << "the Adwaita icon theme is not installed in " << adwaita;
    OrvaneTestSupport::TemporaryDirectory folder;
    // Sixteen-point icons at four pixels a point.
    constexpr int side = 64;
    open();
    std::ostringstream silentlyEmpty;
    std::ostringstream refused;
    std::ostringstream drawnOtherwise;
    int imported = 0;
    for (const auto& path : files) {
        clearDocument();
        const std::string name = path.lexically_relative(adwaita).string();
        std::expected<KQCanvasCore::LayoutItems, MultiWeightImportError> made;
        asOneEvent([&] {
            made = ForeignImport(*viewModel)
                       .importSVGFiles({{path.filename().string(), Testing::fileData(path)}},
                           PastePlacement::inPlace(), true, {35, 35});
        });
        if (!made) {
            // An error the user is shown; but every file of the theme is drawable SVG.
            refused << name << ": " << made.error().description() << "\n";
            continue;
        }
        const auto& items = *made;
        if (items.empty()) {
            silentlyEmpty << name << "\n";
            continue;
        }
        ++imported;
        std::vector<std::string> warnings;
        const auto difference = Testing::compare(Testing::librsvgCoverage(path, side, folder.path()),
            Testing::compiledCoverage(Testing::editorCompile(*viewModel, warnings),
                OrvaneCore::Weight::regular, OrvaneCore::RenderMode::multicolour, Testing::placementOf(path),
                side));
        if (!difference.withinAntiAliasing())
            drawnOtherwise << name << ": " << difference << "\n";
    }
    EXPECT_EQ(silentlyEmpty.str(), "") << "imported nothing and said nothing";
    EXPECT_EQ(refused.str(), "") << "refused";
    EXPECT_EQ(drawnOtherwise.str(), "") << "drawn otherwise than librsvg draws the file";
    EXPECT_EQ(imported, static_cast<int>(files.size()));
}

} // namespace
} // namespace OrvaneAppKit
