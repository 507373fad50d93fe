// Reading the icon corpus as PDF: each icon is converted once with `rsvg-convert -f pdf` when the
// benchmark starts, then imported into scenes, and imported and drawn small. Where poppler's C++
// library is installed, its opening of the same documents and its drawing of their page at the
// same pixel size are timed in the same run for comparison (poppler draws with its own
// rasterizer; pdftocairo's Cairo output has no C++ interface). Hostile pages, whose work the
// interpreter bounds, are timed one at a time: what they cost is what the bounds allow.

#include "canvas-pdf/PDFImporter.h"
#include "canvas-pdf/tests/PDFTestDocuments.h"
#include "vector-scene/VectorSceneRasterizer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#ifdef ORVANE_HAVE_POPPLER_CPP
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr int pixels = 48;

std::vector<std::uint8_t> fileBytes(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    const std::string bytes = text.str();
    return {bytes.begin(), bytes.end()};
}

// The corpus icons as PDF documents; empty when rsvg-convert is missing or fails.
const std::vector<std::vector<std::uint8_t>>& corpus()
{
    static const std::vector<std::vector<std::uint8_t>> documents = [] {
        std::vector<std::vector<std::uint8_t>> result;
        if (std::system("command -v rsvg-convert > /dev/null 2>&1") != 0)
            return result;
        std::vector<fs::path> icons;
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(ORVANE_FIXTURES_DIR) / "icons"))
            if (entry.path().extension() == ".svg")
                icons.push_back(entry.path());
        std::ranges::sort(icons);
        const fs::path scratch = fs::temp_directory_path() / ("orvane-pdf-bench-" + std::to_string(getpid()));
        fs::create_directories(scratch);
        for (const auto& icon : icons) {
            const fs::path pdf = scratch / "icon.pdf";
            const std::string command
                = "rsvg-convert -f pdf '" + icon.string() + "' -o '" + pdf.string() + "'";
            if (std::system(command.c_str()) != 0) {
                result.clear();
                break;
            }
            result.push_back(fileBytes(pdf));
        }
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
        return result;
    }();
    return documents;
}

bool haveCorpus(benchmark::State& state)
{
    if (corpus().empty()) {
        state.SkipWithError("rsvg-convert is needed to make the PDF corpus");
        return false;
    }
    return true;
}

void finish(benchmark::State& state)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * corpus().size()));
}

void importCorpus(benchmark::State& state)
{
    if (!haveCorpus(state))
        return;
    const KQCanvasPDF::PDFImporter importer;
    for (auto _ : state)
        for (const auto& bytes : corpus())
            benchmark::DoNotOptimize(importer.makeScene(bytes));
    finish(state);
}
BENCHMARK(importCorpus);

void importAndRasterizeCorpus(benchmark::State& state)
{
    if (!haveCorpus(state))
        return;
    const KQCanvasPDF::PDFImporter importer;
    const KQVectorScene::VectorSceneRasterizer rasterizer;
    for (auto _ : state)
        for (const auto& bytes : corpus())
            benchmark::DoNotOptimize(rasterizer.makeImage(importer.makeScene(bytes).first, {pixels, pixels}));
    finish(state);
}
BENCHMARK(importAndRasterizeCorpus);

// One form drawing another 4095 times, each drawing a thousand numbers (0) or 16 KiB of blanks
// (1) before a square; and a page of six million numbers (2).
std::vector<std::uint8_t> hostilePage(std::int64_t kind)
{
    using PDFTestDocuments::stream;
    if (kind == 2) {
        std::string numbers;
        for (int i = 0; i < 6'000'000; ++i)
            numbers += "1 ";
        return PDFTestDocuments::bytes(PDFTestDocuments::page(numbers + "0 0 1 1 re f"));
    }
    std::string drawings;
    for (int i = 0; i < 4095; ++i)
        drawings += "/B Do ";
    std::string drawn;
    if (kind == 0)
        for (int i = 0; i < 1000; ++i)
            drawn += "1 ";
    else
        drawn = std::string(16384 - 12, ' ');
    return PDFTestDocuments::bytes(PDFTestDocuments::page("/A Do", "/Resources << /XObject << /A 5 0 R >> >>",
        {stream("/Type /XObject /Subtype /Form /Resources << /XObject << /B 6 0 R >> >>", drawings),
            stream("/Type /XObject /Subtype /Form", drawn + "0 0 1 1 re f")}));
}

void importHostilePage(benchmark::State& state)
{
    const auto bytes = hostilePage(state.range(0));
    const KQCanvasPDF::PDFImporter importer;
    for (auto _ : state)
        benchmark::DoNotOptimize(importer.makeScene(bytes));
}
BENCHMARK(importHostilePage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

#ifdef ORVANE_HAVE_POPPLER_CPP
void quietPoppler()
{
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
}

void popplerOpenCorpus(benchmark::State& state)
{
    if (!haveCorpus(state))
        return;
    quietPoppler();
    for (auto _ : state)
        for (const auto& bytes : corpus()) {
            std::unique_ptr<poppler::document> document(poppler::document::load_from_raw_data(
                reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
            std::unique_ptr<poppler::page> page(document ? document->create_page(0) : nullptr);
            benchmark::DoNotOptimize(page.get());
        }
    finish(state);
}
BENCHMARK(popplerOpenCorpus);

void popplerRenderCorpus(benchmark::State& state)
{
    if (!haveCorpus(state))
        return;
    quietPoppler();
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    for (auto _ : state)
        for (const auto& bytes : corpus()) {
            std::unique_ptr<poppler::document> document(poppler::document::load_from_raw_data(
                reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
            std::unique_ptr<poppler::page> page(document ? document->create_page(0) : nullptr);
            if (!page)
                continue;
            // The resolution that makes the page pixels wide, as our drawing above.
            const double width = page->page_rect().width();
            const double resolution = width > 0 ? 72.0 * pixels / width : 72.0;
            benchmark::DoNotOptimize(renderer.render_page(page.get(), resolution, resolution));
        }
    finish(state);
}
BENCHMARK(popplerRenderCorpus);
#endif

} // namespace
