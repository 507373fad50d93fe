/*
 * Backs the drawing tests' pixel assertions. The golden comparison builds on the single-pixel one:
 * it counts the pixels outside the tolerance and judges their share of the image, so a few stray
 * edge pixels do not fail a test. Failures come back as assertion results with a message for the
 * caller to report.
 */
#include "support/RasterChecks.h"

#include <cstdlib>
#include <fstream>

namespace platform {

std::ostream& operator<<(std::ostream& stream, const PixelRGBA8& pixel)
{
    // The int casts print the channels as numbers; 8-bit values would be streamed as characters.
    return stream << "rgba(" << int(pixel.red) << ", " << int(pixel.green) << ", " << int(pixel.blue) << ", "
                  << int(pixel.alpha) << ")";
}

} // namespace platform

namespace OrvaneTestSupport {

::testing::AssertionResult pixelNear(
    platform::PixelRGBA8 actual, platform::PixelRGBA8 expected, int tolerance)
{
    const int differences[] = {actual.red - expected.red, actual.green - expected.green,
        actual.blue - expected.blue, actual.alpha - expected.alpha};
    for (int difference : differences) {
        // The tolerance is inclusive: with 24, a channel off by 24 passes and one off by 25 fails.
        if (std::abs(difference) > tolerance)
            return ::testing::AssertionFailure()
                << actual << " is not within " << tolerance << " of " << expected;
    }
    return ::testing::AssertionSuccess();
}

std::unique_ptr<platform::CairoGraphicsContext> bitmap(int width, int height)
{
    auto context = platform::CairoGraphicsContext::createImage(width, height);
    // EXPECT only records the failure and goes on, so the caller still gets the null pointer.
    EXPECT_TRUE(context);
    return context;
}

platform::PixelRGBA8 pixelAtYUp(const platform::Image& image, int x, int y)
{
    // Image rows count down from the top: at height 100, y 0 reads row 99 and y 99 reads row 0.
    return image.pixel(x, image.height() - 1 - y);
}

bool isBlank(const platform::Image& image)
{
    // Only alpha counts, so a fully transparent pixel is blank whatever its colour.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y).alpha != 0)
                return false;
    return true;
}

::testing::AssertionResult matchesGoldenFile(
    const platform::Image& image, const std::filesystem::path& file, int tolerance, double allowedShare)
{
    const std::string name = file.stem().string();
    // Being set is enough, even to an empty value. The run then passes without comparing anything.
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
    // Checked before the loops, which read the golden image at this image's coordinates.
    if (golden->width() != image.width() || golden->height() != image.height())
        return ::testing::AssertionFailure()
            << name << ": size " << image.width() << "x" << image.height() << " differs from the golden "
            << golden->width() << "x" << golden->height();
    long differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!pixelNear(image.pixel(x, y), golden->pixel(x, y), tolerance))
                ++differing;
        }
    }
    const double share
        = static_cast<double>(differing) / (static_cast<double>(image.width()) * image.height());
    // A share equal to the limit passes: for 100 by 100 pixels and 0.003, 30 differing pixels pass
    // and 31 fail.
    if (share > allowedShare)
        return ::testing::AssertionFailure()
            << name << ": " << differing << " pixels differ from the golden image";
    return ::testing::AssertionSuccess();
}

} // namespace OrvaneTestSupport
