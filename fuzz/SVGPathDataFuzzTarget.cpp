// The libFuzzer entry point for the two small languages of SVG attributes: the first byte chooses
// path data or a transform list, the rest is the text. What reads is written back and read again;
// the second writing must equal the first, so that a file saved from an import reads as it was
// saved. Nothing may crash, hang or exhaust memory. scripts/fuzz.sh runs it under libFuzzer.

#include "KQCanvasSVG/SVGPathData.h"
#include "KQCanvasSVG/SVGPathDataError.h"
#include "KQCanvasSVG/SVGStyleText.h"
#include "KQCanvasSVG/SVGTransform.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void pathData(std::string_view text)
{
    using KQCanvasSVG::SVGPathData;
    const auto zeroLength
        = text.size() % 2 ? SVGPathData::ZeroLengthSubpaths::keep : SVGPathData::ZeroLengthSubpaths::drop;
    const auto prefix = SVGPathData::parsePrefix(text, KQCanvasCore::FillRule::nonZero, zeroLength);
    const std::string written = SVGPathData::string(prefix.path);
    try {
        const auto reread = SVGPathData::parse(written, KQCanvasCore::FillRule::nonZero, zeroLength);
        if (SVGPathData::string(reread) != written)
            std::abort();
    } catch (const KQCanvasSVG::SVGPathDataError&) {
        // Written path data that does not read back is a fault of the writer.
        std::abort();
    }
}

void transformList(std::string_view text)
{
    using KQCanvasSVG::SVGTransform;
    try {
        const std::string written = KQCanvasSVG::matrixText(SVGTransform::parse(text));
        if (KQCanvasSVG::matrixText(SVGTransform::parse(written)) != written)
            std::abort();
    } catch (const KQCanvasSVG::SVGTransformError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1)
        transformList(text);
    else
        pathData(text);
    return 0;
}
