#include "TemplateTestSupport.h"

#include "platform/graphics/GraphicsPathBuilder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace TemplateTest {

namespace {

std::string quoted(const std::filesystem::path& path)
{
    std::string text = "'";
    for (char c : path.string())
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

bool run(const std::string& command, const std::filesystem::path& log)
{
    const int status = std::system((command + " >" + quoted(log) + " 2>&1").c_str());
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

platform::GraphicsPath rectangle(double minX, double minY, double maxX, double maxY)
{
    platform::GraphicsPathBuilder builder;
    builder.moveTo({minX, minY}).lineTo({maxX, minY}).lineTo({maxX, maxY}).lineTo({minX, maxY}).close();
    return builder.build();
}

OrvaneCore::OutlinesByWeight everyWeight(const platform::GraphicsPath& path)
{
    return {{OrvaneCore::Weight::ultralight, path}, {OrvaneCore::Weight::regular, path},
        {OrvaneCore::Weight::black, path}};
}

OrvaneCore::CompiledLayer layer(const OrvaneCore::OutlinesByWeight& paths, OrvaneCore::Paint paint)
{
    OrvaneCore::CompiledLayer result;
    result.pathsByWeight = paths;
    result.paint = paint;
    return result;
}

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::stringstream buffer;
    buffer << stream.rdbuf();
    return buffer.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream stream(path, std::ios::binary);
    stream << text;
}

std::string golden(const std::string& name, const std::string& actual)
{
    const std::filesystem::path file
        = std::filesystem::path(ORVANE_MODULE_SOURCE_DIR) / "Template" / "tests" / "golden" / name;
    if (std::getenv("ORVANE_UPDATE_GOLDENS"))
        writeFile(file, actual);
    return fileText(file);
}

bool toolAvailable(const std::string& tool)
{
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string xmlProblems(
    const OrvaneTestSupport::TemporaryDirectory& directory, const std::string& name, const std::string& text)
{
    const std::filesystem::path file = directory / (name + ".xml");
    writeFile(file, text);
    const std::filesystem::path log = directory / (name + ".xmllint.log");
    if (run("xmllint --noout " + quoted(file), log))
        return {};
    const std::string problems = fileText(log);
    return problems.empty() ? std::string("xmllint failed") : problems;
}

std::optional<platform::Image> rendered(const OrvaneTestSupport::TemporaryDirectory& directory,
    const std::string& name, const std::string& svg, int width, int height)
{
    const std::filesystem::path file = directory / (name + ".svg");
    writeFile(file, svg);
    const std::filesystem::path png = directory / (name + ".png");
    const std::filesystem::path log = directory / (name + ".rsvg.log");
    if (!run("rsvg-convert -b white -w " + std::to_string(width) + " -h " + std::to_string(height) + " -o "
                + quoted(png) + " " + quoted(file),
            log)) {
        ADD_FAILURE() << name << ": rsvg-convert failed: " << fileText(log);
        return std::nullopt;
    }
    return platform::Image::load(png);
}

int ink(const platform::Image& image, int x, int y)
{
    const platform::PixelRGBA8 pixel = image.pixel(x, y);
    return 255 - (pixel.red + pixel.green + pixel.blue) / 3;
}

} // namespace TemplateTest
