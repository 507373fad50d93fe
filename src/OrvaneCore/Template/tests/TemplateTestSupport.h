// Shared pieces of the writer tests: compiled layers made by hand, golden files, and the outside
// checkers (xmllint, rsvg-convert) that the written files must satisfy.
#pragma once

#include "support/TemporaryDirectory.h"

#include "OrvaneCore/Compile/CompiledLayer.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Image.h"

#include <filesystem>
#include <optional>
#include <string>

namespace TemplateTest {

platform::GraphicsPath rectangle(double minX, double minY, double maxX, double maxY);
// The same outline at all three master weights.
OrvaneCore::OutlinesByWeight everyWeight(const platform::GraphicsPath& path);
OrvaneCore::CompiledLayer layer(const OrvaneCore::OutlinesByWeight& paths, OrvaneCore::Paint paint = {});

// The golden file's text; with ORVANE_UPDATE_GOLDENS set the file is first written from `actual`.
std::string golden(const std::string& name, const std::string& actual);

bool toolAvailable(const std::string& tool);
std::string fileText(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& text);
// xmllint's complaint, empty when the text is well-formed.
std::string xmlProblems(
    const OrvaneTestSupport::TemporaryDirectory& directory, const std::string& name, const std::string& text);
// The SVG text drawn by rsvg-convert at the given pixel size.
std::optional<platform::Image> rendered(const OrvaneTestSupport::TemporaryDirectory& directory,
    const std::string& name, const std::string& svg, int width, int height);

// The darkness of a pixel on a white background: 0 white, 255 black.
int ink(const platform::Image& image, int x, int y);

} // namespace TemplateTest
