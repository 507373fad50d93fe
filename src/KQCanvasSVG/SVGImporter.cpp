#include "KQCanvasSVG/SVGImporter.h"

#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"

namespace KQCanvasSVG {

using namespace KQVectorScene;

std::pair<VectorScene, VectorImportReport> SVGImporter::makeScene(std::span<const std::uint8_t> bytes) const
{
    return SVGSceneBuilder::build(SVGParser::parse(bytes));
}

std::pair<VectorScene, VectorImportReport> SVGImporter::makeScene(std::string_view text) const
{
    return makeScene(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace KQCanvasSVG
