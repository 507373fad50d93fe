/*
 * Supplies the trace and picture output that the inference code calls while it works. Text goes to
 * standard output behind a switch read once per process, while pictures depend on their own
 * variable, which is looked up on each call. A picture is built by colouring every pixel from two
 * coverage masks and a mismatch flag, then encoded as PNG and written out. Each step that fails
 * simply ends the call.
 */
#include "OrvaneCore/StrokeInference/StrokeDebug.h"

#include "platform/graphics/Image.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace OrvaneCore::StrokeDebug {

bool enabled()
{
    static const bool value = std::getenv("STROKE_DEBUG") != nullptr;
    return value;
}

void line(std::string_view text)
{
    if (!enabled())
        return;
    std::string output = "      [debug] ";
    output += text;
    output += '\n';
    // The line is assembled first and written in one call, with its length given, so the text
    // needs no terminator.
    std::fwrite(output.data(), 1, output.size(), stdout);
}

std::string plainNumber(double value)
{
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // A point, an exponent, "nan" or "inf" is left alone; only a bare whole number such as "21"
    // gains ".0".
    if (text.find_first_of(".eni") == std::string::npos)
        text += ".0";
    return text;
}

namespace {

struct Colour {
    std::uint8_t red, green, blue;
};

// Grey is agreement and white is empty. Where only the region has paint the pixel is red if
// marked, and where only the candidate has paint it is green; the two blues are the differences
// that were not marked.
Colour differenceColour(bool region, bool candidate, bool marked)
{
    if (region && candidate)
        return {120, 120, 120};
    if (region)
        return marked ? Colour {220, 30, 30} : Colour {100, 100, 240};
    if (candidate)
        return marked ? Colour {30, 160, 30} : Colour {140, 140, 240};
    return {255, 255, 255};
}

// Milliseconds since 1 January 2001, the reference date the file names count from.
std::int64_t referenceMilliseconds()
{
    constexpr std::int64_t referenceOffset = 978307200000;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() - referenceOffset;
}

} // namespace

void writeDifferenceImage(const std::vector<std::uint8_t>& regionMask,
    const std::vector<std::uint8_t>& candidateMask, const std::vector<bool>& mismatches, int width,
    int height, Weight weight)
{
    const char* folder = std::getenv("STROKE_DEBUG_DIR");
    if (!folder || width <= 0 || height <= 0)
        return;
    // Both factors are widened before multiplying, so a large image does not overflow int. Each
    // input must hold at least this many pixels, or nothing is written.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (regionMask.size() < count || candidateMask.size() < count || mismatches.size() < count)
        return;
    // Opaque pixels, so the premultiplied words equal the plain colours.
    std::vector<std::uint8_t> argb(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        // A mask value of 128 or more, half coverage, counts as painted.
        const Colour colour = differenceColour(regionMask[i] >= 128, candidateMask[i] >= 128, mismatches[i]);
        // Alpha sits in the top byte: the marked red (220, 30, 30) becomes 0xffdc1e1e. The copy
        // below keeps the machine's own byte order.
        const std::uint32_t word = 0xff000000u | (std::uint32_t(colour.red) << 16)
            | (std::uint32_t(colour.green) << 8) | std::uint32_t(colour.blue);
        std::memcpy(&argb[i * 4], &word, 4);
    }
    const auto image = platform::Image::fromPremultipliedARGB32(width, height, argb, std::size_t(width) * 4);
    if (!image)
        return;
    const auto png = image->pngData();
    if (!png)
        return;
    // The number starts again after 100,000,000 ms, a little under 28 hours, and a file that
    // already has the name is overwritten.
    const std::string name = "diff-" + std::to_string(referenceMilliseconds() % 100000000) + "-"
        + std::string(rawValue(weight)) + ".png";
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return;
    file.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
}

} // namespace OrvaneCore::StrokeDebug
