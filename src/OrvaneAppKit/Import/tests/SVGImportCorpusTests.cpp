// Every symbolic icon of the installed Adwaita theme through the import that File ▸ Import runs:
// none may crash it, and none may come back empty without an error saying why. The theme is a few
// hundred real files from other drawing tools, with the groups, transforms, clips, strokes and
// odd corners that hand-made fixtures lack.
#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/Import/tests/VendoredWeightedIcons.h"

#include <algorithm>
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

class SVGImportCorpusTest : public EditCommandTest { };

TEST_F(SVGImportCorpusTest, EverySymbolicIconOfTheThemeImportsOrSaysWhyNot)
{
    const auto files = symbolicIcons();
    if (files.size() < 100)
        GTEST_SKIP() << "the Adwaita icon theme is not installed in " << adwaita;
    open();
    std::ostringstream silentlyEmpty;
    std::ostringstream refused;
    int imported = 0;
    for (const auto& path : files) {
        for (const auto& shape : controller().shapes()->all())
            controller().shapes()->deleteObject(shape);
        for (const auto& group : controller().groups()->all())
            controller().groups()->deleteObject(group);
        for (const auto& clip : controller().clipMasks()->all())
            controller().clipMasks()->deleteObject(clip);
        const std::string name = path.lexically_relative(adwaita).string();
        try {
            KQCanvasCore::LayoutItems items;
            asOneEvent([&] {
                items = ForeignImport(*viewModel)
                            .importSVGFiles({{path.filename().string(), Testing::fileData(path)}},
                                PastePlacement::inPlace(), true, {35, 35});
            });
            if (items.empty())
                silentlyEmpty << name << "\n";
            else
                ++imported;
        } catch (const std::exception& error) {
            // An error the user is shown; every file of the theme is drawable SVG, so any of these
            // is looked at too.
            refused << name << ": " << error.what() << "\n";
        }
    }
    EXPECT_EQ(silentlyEmpty.str(), "") << "imported nothing and said nothing";
    EXPECT_EQ(refused.str(), "") << "refused";
    EXPECT_EQ(imported, static_cast<int>(files.size()));
}

} // namespace
} // namespace OrvaneAppKit
