// Pixel checks of PDF output: poppler (pdftoppm) renders a page, and the picture is compared with
// the bitmap we draw of the same thing. Antialiasing along edges differs by up to a pixel between
// the two renderers, so each rendered pixel is compared with the closest of its neighbours in the
// bitmap.
#pragma once

#include "platform/graphics/Image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace OrvaneTestSupport {

// What the command printed (standard error included), then its exit status when it is not 0.
inline std::string runCommand(const std::string& command)
{
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return "cannot run " + command;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = pclose(pipe);
    if (status != 0)
        output += "\nexit status " + std::to_string(status);
    return output;
}

// The first page of the PDF at 72 dots per inch (one pixel per point) on poppler's white page,
// rendered in the folder; none when pdftoppm fails, with its output in log.
inline std::optional<platform::Image> renderPDFPage(
    std::string_view pdf, const std::filesystem::path& folder, std::string& log)
{
    const auto pdfPath = folder / "page.pdf";
    std::ofstream(pdfPath, std::ios::binary).write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    const auto base = folder / "rendered";
    log = runCommand("pdftoppm -r 72 -png -singlefile '" + pdfPath.string() + "' '" + base.string() + "'");
    if (log.find("exit status") != std::string::npos)
        return std::nullopt;
    return platform::Image::load(folder / "rendered.png");
}

struct RasterDifference {
    // The mean over all pixels of the largest channel difference to the closest neighbour.
    double mean = 0;
    // Pixels farther than the far level from all their neighbours.
    int farCount = 0;
    int worst = 0;
};

// Of two images of the same size; alpha is not compared.
inline RasterDifference rasterDifference(
    const platform::Image& rendered, const platform::Image& expected, int farLevel = 40)
{
    auto difference = [](platform::PixelRGBA8 a, platform::PixelRGBA8 b) {
        return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
    };
    const int width = rendered.width(), height = rendered.height();
    RasterDifference result;
    long total = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int best = 255;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = std::clamp(x + dx, 0, width - 1), ny = std::clamp(y + dy, 0, height - 1);
                    best = std::min(best, difference(rendered.pixel(x, y), expected.pixel(nx, ny)));
                }
            }
            total += best;
            result.worst = std::max(result.worst, best);
            if (best > farLevel)
                ++result.farCount;
        }
    }
    result.mean = width * height > 0 ? static_cast<double>(total) / (width * height) : 0;
    return result;
}

} // namespace OrvaneTestSupport
