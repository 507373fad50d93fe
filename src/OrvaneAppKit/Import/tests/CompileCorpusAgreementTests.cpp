// A measurement, not a check: how closely the compile of whole icon sets draws as librsvg draws
// the files. Every file is imported through File ▸ Import's route, compiled at the regular
// weight and compared pixel by pixel; each set's line gives the files whose disagreeing pixels
// exceed the anti-aliasing allowance, the worst file and the median share. It takes minutes, so it
// runs only when asked for:
//   OrvaneAppKit_tests --gtest_also_run_disabled_tests --gtest_filter='CompileCorpusAgreement.*'
// ORVANE_CORPUS_LOG names a file that then gets one line per file (set, share, name);
// ORVANE_CORPUS_DIR measures the SVG files below that folder instead, such as a held-out set;
// ORVANE_CORPUS_ROUND_TRIP=1 measures the template written of each import and imported again, and
// ORVANE_CORPUS_STRICT=1 counts a pixel whose alpha is off by more than an eighth as disagreeing,
// and ORVANE_CORPUS_COLOUR=1 one whose alpha or colour (weighted by the alpha) is.
// bench/icons/compile-agreement.sh runs it over held-out sets against a given build, in parallel.
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/Export/ExportEntryPoints.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneAppKit/Import/tests/DrawingCoverage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

struct IconSet {
    const char* name;
    std::vector<std::filesystem::path> roots;
    // Only files whose names end so, for a theme that holds other icons too.
    const char* suffix = ".svg";
};

std::vector<IconSet> iconSets()
{
    if (const char* folder = std::getenv("ORVANE_CORPUS_DIR"))
        return {{"Folder", {folder}}};
    const std::filesystem::path fixtures(ORVANE_FIXTURES_DIR);
    const auto icons = fixtures / "icons";
    return {
        {"Material Symbols",
            {icons / "material-symbols-400", icons / "material-symbols-700",
                icons / "material-symbols-weights", icons / "material-symbols-strokes",
                fixtures / "icon-sources" / "material-symbols"}},
        {"Phosphor",
            {icons / "phosphor-regular", icons / "phosphor-bold", fixtures / "icon-sources" / "phosphor"}},
        {"Adwaita symbolic", {"/usr/share/icons/Adwaita"}, "-symbolic.svg"},
        {"Lucide", {icons / "lucide"}},
        {"Tabler", {icons / "tabler"}},
    };
}

bool corpusSwitch(const char* name)
{
    const char* value = std::getenv(name);
    return value && std::string_view(value) == "1";
}

std::vector<std::filesystem::path> filesOf(const IconSet& set)
{
    std::vector<std::filesystem::path> files;
    for (const auto& root : set.roots) {
        std::error_code error;
        for (auto entry = std::filesystem::recursive_directory_iterator(root, error);
             !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
            if (entry->is_regular_file() && entry->path().filename().string().ends_with(set.suffix))
                files.push_back(entry->path());
        }
    }
    std::ranges::sort(files);
    return files;
}

class CompileCorpusAgreement : public Testing::EditCommandTest {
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

    // The share of the file's inked pixels that the compile draws otherwise; 1 for a file that
    // imports nothing or is refused.
    double disagreement(const std::filesystem::path& file, const std::filesystem::path& scratch)
    {
        clearDocument();
        KQCanvasCore::LayoutItems items;
        asOneEvent([&] {
            items = ForeignImport(*viewModel)
                        .importSVGFiles({{file.filename().string(), Testing::fileData(file)}},
                            PastePlacement::inPlace(), false, {35, 35})
                        .value_or(KQCanvasCore::LayoutItems {});
        });
        if (items.empty())
            return 1;
        constexpr int side = 96;
        std::vector<std::string> warnings;
        auto layers = Testing::editorCompile(*viewModel, warnings);
        if (corpusSwitch("ORVANE_CORPUS_ROUND_TRIP")) {
            const auto written = ExportEntryPoints(*viewModel, [](std::string_view) {
                return std::optional<std::string> {};
            }).exportSVG(std::nullopt, std::nullopt, warnings);
            if (!written)
                return 1;
            Testing::TestDocument reimported;
            const auto imported = SFSymbolImporter::import(*written, *reimported.controller, "icon",
                SFSymbolImporter::Destination::newPrimary(), warnings);
            if (!imported || !*imported)
                return 1;
            layers = Testing::editorCompile(*reimported.open(), warnings);
        }
        const auto reference = Testing::librsvgImage(file, side, scratch);
        if (!reference)
            return 1;
        const auto placed = Testing::placementOf(file);
        const auto drawn = Testing::compiledImage(
            layers, OrvaneCore::Weight::regular, OrvaneCore::RenderMode::multicolour, placed, side, side);
        if (corpusSwitch("ORVANE_CORPUS_COLOUR"))
            return Testing::compareColours(Testing::colours(*reference), Testing::colours(drawn)).share();
        return (corpusSwitch("ORVANE_CORPUS_STRICT")
                ? Testing::compareStrictly(Testing::coverage(*reference), Testing::coverage(drawn))
                : Testing::compare(Testing::coverage(*reference), Testing::coverage(drawn)))
            .share();
    }
};

TEST_F(CompileCorpusAgreement, DISABLED_IconSetsAgainstTheirFiles)
{
    OrvaneTestSupport::TemporaryDirectory scratch;
    std::ofstream log;
    if (const char* name = std::getenv("ORVANE_CORPUS_LOG"))
        log.open(name);
    open();
    for (const IconSet& set : iconSets()) {
        const auto files = filesOf(set);
        if (files.empty()) {
            std::printf("%-18s no files\n", set.name);
            continue;
        }
        std::vector<double> shares;
        std::filesystem::path worst;
        double worstShare = -1;
        int over = 0;
        for (const auto& file : files) {
            const double share = disagreement(file, scratch.path());
            shares.push_back(share);
            if (share > Testing::allowedDisagreeingShare)
                ++over;
            if (share > worstShare) {
                worstShare = share;
                worst = file;
            }
            if (log)
                log << set.name << "\t" << share << "\t" << file.string() << "\n";
        }
        std::ranges::sort(shares);
        const double median = shares.size() % 2 == 1
            ? shares[shares.size() / 2]
            : (shares[shares.size() / 2 - 1] + shares[shares.size() / 2]) / 2;
        std::printf("%-18s %4zu files, %3d over 1%%, median %.2f%%, worst %.1f%% (%s)\n", set.name,
            files.size(), over, 100 * median, 100 * worstShare, worst.filename().c_str());
    }
}

} // namespace
} // namespace OrvaneAppKit
