// The libFuzzer entry point for the SVG reader: any bytes are parsed and, when they are XML, built
// into a scene and drawn small. Nothing may crash, hang or exhaust memory. The unit tests call it
// on seeds and their mutations; scripts/fuzz.sh runs it under libFuzzer.

#include "KQCanvasSVG/SVGParseError.h"
#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "vector-scene/VectorSceneRasterizer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        auto document = KQCanvasSVG::SVGParser::parse(std::span(data, size));
        auto [scene, report] = KQCanvasSVG::SVGSceneBuilder::build(document, {"en"});
        KQVectorScene::VectorSceneRasterizer().makeImage(scene, {16, 16});
    } catch (const KQCanvasSVG::SVGParseError&) {
    }
    return 0;
}
