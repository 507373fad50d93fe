/*
 * Compares a rendered image with a stored PNG and reports the outcome as a googletest result. With
 * ORVANE_UPDATE_GOLDENS in the environment the same call writes the image as the new golden and
 * returns success without comparing anything. Otherwise it loads the golden, requires equal sizes
 * and weighs the pixels outside the tolerance against the allowed share.
 */
#include "KQCanvasRenderer/tests/RendererTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace RendererTestSupport {

::testing::AssertionResult matchesGolden(
    const platform::Image& image, const std::string& name, int tolerance, double allowedShare)
{
    const std::filesystem::path file
        = std::filesystem::path(ORVANE_MODULE_TEST_DIR) / "golden" / (name + ".png");
    // The variable's presence is what counts, so even a value of 0 rewrites the golden.
    if (std::getenv("ORVANE_UPDATE_GOLDENS")) {
        std::filesystem::create_directories(file.parent_path());
        const auto data = image.pngData();
        if (!data)
            return ::testing::AssertionFailure() << "could not encode " << name;
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data->data()), static_cast<std::streamsize>(data->size()));
        return ::testing::AssertionSuccess();
    }
    const auto golden = platform::Image::load(file);
    if (!golden)
        return ::testing::AssertionFailure() << "no golden image " << file;
    if (golden->width() != image.width() || golden->height() != image.height())
        return ::testing::AssertionFailure()
            << name << ": size " << image.width() << "x" << image.height() << " differs from the golden "
            << golden->width() << "x" << golden->height();
    long differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!near(image.pixel(x, y), golden->pixel(x, y), tolerance))
                ++differing;
        }
    }
    // The share is of the whole image: 30 differing pixels in 100 by 100 give 0.003, which still
    // passes a limit of 0.003.
    const double share
        = static_cast<double>(differing) / (static_cast<double>(image.width()) * image.height());
    if (share > allowedShare)
        return ::testing::AssertionFailure()
            << name << ": " << differing << " pixels differ from the golden image";
    return ::testing::AssertionSuccess();
}

} // namespace RendererTestSupport
