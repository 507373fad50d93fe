/*
 * Turns an SVG icon into a symbol glyph by flattening its scene into filled outlines and scaling
 * them to a common drawing height. load reads the bytes, fromSVG parses them, collect walks the
 * tree, and the outlines are then stored twice, as monochrome and as hierarchical layers. Null
 * means that the file could not be opened, did not parse or has an empty drawing box.
 */
#include "SFSymbolsSource/SVGSymbolGlyph.h"

#include "KQCanvasSVG/SVGImporter.h"
#include "KQCanvasSVG/SVGParseError.h"
#include "platform/foundation/Data.h"
#include "vector-scene/VectorGroup.h"
#include "vector-scene/VectorShape.h"

#include <fstream>
#include <iterator>

namespace SFSymbolsSource {

namespace {

// Returns the same outline for every scale, so a caller asking for another size gets the geometry
// unscaled.
class OutlineLayer final : public SymbolGlyphLayer {
public:
    OutlineLayer(std::string name, double opacity, platform::GraphicsPath outline)
        : m_name(std::move(name))
        , m_opacity(opacity)
        , m_outline(std::move(outline))
    {
    }

    std::optional<std::string> name() const override { return m_name; }
    std::optional<double> opacity() const override { return m_opacity; }
    std::optional<platform::GraphicsPath> shapeAtScale(double) const override { return m_outline; }

private:
    std::string m_name;
    double m_opacity;
    platform::GraphicsPath m_outline;
};

struct Outline {
    platform::GraphicsPath path;
    double opacity;
};

// Appends shapes in tree order, which becomes the layer order. `toRoot` already includes the
// group's own transform, so the caller must combine it before descending, as the recursive call
// does.
void collect(const KQVectorScene::VectorGroup& group, const platform::AffineTransform& toRoot, double opacity,
    std::vector<Outline>& outlines)
{
    if (group.style.isHidden)
        return;
    // Opacities multiply down the tree: a group at 0.5 inside one at 0.8 gives its shapes 0.4,
    // which is then multiplied by the fill's alpha.
    double groupOpacity = opacity * group.style.opacity.value_or(1);
    for (const KQVectorScene::VectorGraphic& child : group.children) {
        if (const auto* subgroup = child.group()) {
            collect(*subgroup, subgroup->transform.concatenating(toRoot), groupOpacity, outlines);
        } else if (const auto* shape = child.shape()) {
            // Shapes with a fully transparent fill are dropped here, so they take up no layer
            // index.
            if (shape->style.isHidden || (shape->style.fill && shape->style.resolvedFillAlpha() <= 0))
                continue;
            platform::GraphicsPath path
                = shape->path.graphicsPath().transformed(shape->transform.concatenating(toRoot));
            if (!path.isEmpty())
                outlines.push_back({std::move(path), groupOpacity * shape->style.resolvedFillAlpha()});
        }
    }
}

} // namespace

std::shared_ptr<const SVGSymbolGlyph> SVGSymbolGlyph::load(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return nullptr;
    platform::Data bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return fromSVG(bytes);
}

std::shared_ptr<const SVGSymbolGlyph> SVGSymbolGlyph::fromSVG(std::span<const std::uint8_t> bytes)
{
    std::vector<Outline> outlines;
    platform::Rect box;
    try {
        auto [scene, report] = KQCanvasSVG::SVGImporter {}.makeScene(bytes);
        box = scene.drawingBox();
        // In user space, where the drawing box is.
        collect(scene.root, platform::AffineTransform::identity(), 1, outlines);
    } catch (const KQCanvasSVG::SVGParseError&) {
        return nullptr;
    }
    // Checked before the division below, which needs a height above zero.
    if (box.size.height <= 0 || box.size.width <= 0)
        return nullptr;
    double scale = drawingHeight / box.size.height;
    // Moves the box's corner to the origin first and scales afterwards; the other way round, the
    // offset would be subtracted at the wrong size. A box 16 high is scaled by drawingHeight / 16,
    // and its width by the same factor, which keeps the proportions.
    auto toTemplate = platform::AffineTransform::translation(-box.origin.x, -box.origin.y)
                          .concatenating(platform::AffineTransform::scale(scale, scale));

    auto glyph = std::shared_ptr<SVGSymbolGlyph>(new SVGSymbolGlyph());
    glyph->m_bounds = platform::Rect::make(0, 0, box.size.width * scale, drawingHeight);
    for (std::size_t index = 0; index < outlines.size(); ++index) {
        platform::GraphicsPath outline = outlines[index].path.transformed(toTemplate);
        double opacity = outlines[index].opacity;
        // Anything noticeably below full opacity goes to the second tier, with the margin
        // absorbing rounding in the multiplied values. A first outline at 0.4 is named
        // "hierarchical-0:secondary". Both lists get one entry per outline, so an index means the
        // same shape in each.
        std::string tier = opacity < 0.999 ? "secondary" : "primary";
        glyph->m_monochrome.push_back(
            std::make_shared<OutlineLayer>("monochrome-" + std::to_string(index), opacity, outline));
        glyph->m_hierarchical.push_back(std::make_shared<OutlineLayer>(
            "hierarchical-" + std::to_string(index) + ":" + tier, opacity, outline));
    }
    return glyph;
}

std::optional<SymbolGlyphLayers> SVGSymbolGlyph::layers(std::string_view mode) const
{
    if (mode == "monochrome")
        return m_monochrome;
    if (mode == "hierarchical")
        return m_hierarchical;
    // Other modes, multicolor among them, give an empty list rather than no value.
    return SymbolGlyphLayers {};
}

} // namespace SFSymbolsSource
