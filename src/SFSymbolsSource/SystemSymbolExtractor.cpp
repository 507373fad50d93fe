/*
 * Reads one named symbol's glyph at three weights and gathers each reading into a master, which
 * annotatedSVG passes on to the template writer as a set. A missing glyph or an empty monochrome
 * list throws at the first weight that has it, so a caller gets three masters or an exception.
 * Other unanswered questions become zeros, empty strings or empty lists. The glyph source is held
 * by reference and must outlive the extractor.
 */
#include "SFSymbolsSource/SystemSymbolExtractor.h"

#include "SFSymbolsSource/AnnotatedTemplateWriter.h"

#include <algorithm>
#include <array>

namespace SFSymbolsSource {

namespace {

// The table's order is the order of the masters returned, and each string becomes that master's
// group.
constexpr std::array<std::pair<SymbolWeight, const char*>, 3> extractionWeights {{
    {SymbolWeight::ultraLight, "Ultralight"},
    {SymbolWeight::regular, "Regular"},
    {SymbolWeight::black, "Black"},
}};

constexpr std::array<const char*, 3> renderingModeKeys {"monochrome", "multicolor", "hierarchical"};

// Gives an anchor only if some layer always rotates and the glyph has one. The glyph measures y
// upwards, the outlines downwards, so y is taken from the bottom of the outlines' united box: with
// outlines spanning y 5 to 20, an anchor at (20, 6) becomes (20, 14).
std::optional<platform::Point> rotationAnchor(const SymbolGlyph& glyph, const SymbolGlyphLayers& layers)
{
    bool rotates = std::any_of(layers.begin(), layers.end(),
        [](const auto& layer) { return layer->alwaysRotates().value_or(false); });
    if (!rotates)
        return std::nullopt;
    auto anchor = glyph.rotationAnchor();
    if (!anchor)
        return std::nullopt;
    std::optional<platform::Rect> united;
    for (const auto& layer : layers) {
        auto outline = layer->shapeAtScale(1.0);
        // Layers without a drawable outline are passed over, so that they cannot stretch the
        // united box.
        if (!outline || outline->isEmpty())
            continue;
        platform::Rect box = outline->pathBoundingBox();
        if (box.isNull())
            continue;
        if (!united) {
            united = box;
        } else {
            double minX = std::min(united->minX(), box.minX());
            double minY = std::min(united->minY(), box.minY());
            double maxX = std::max(united->maxX(), box.maxX());
            double maxY = std::max(united->maxY(), box.maxY());
            united = platform::Rect::make(minX, minY, maxX - minX, maxY - minY);
        }
    }
    if (!united)
        return std::nullopt;
    return platform::Point {anchor->x, united->maxY() - anchor->y};
}

} // namespace

SystemSymbolExtractor::ExtractError::ExtractError(Kind kind, std::string name, const std::string& description)
    : std::runtime_error(description)
    , m_kind(kind)
    , m_name(std::move(name))
{
}

SystemSymbolExtractor::ExtractError SystemSymbolExtractor::ExtractError::noImage(std::string name)
{
    // The message is built before the name is moved into the error; the other way round it would
    // quote a moved-from string.
    std::string description = "There's no system symbol named \u201c" + name + "\u201d.";
    return ExtractError(Kind::noImage, std::move(name), description);
}

SystemSymbolExtractor::ExtractError SystemSymbolExtractor::ExtractError::noGeometry(std::string name)
{
    std::string description = "The system symbol \u201c" + name + "\u201d has no extractable geometry.";
    return ExtractError(Kind::noGeometry, std::move(name), description);
}

SystemSymbolExtractor::ExtractError SystemSymbolExtractor::ExtractError::noVectorGlyph()
{
    // The name stays empty, so two of these errors compare equal whichever symbol failed.
    return ExtractError(Kind::noVectorGlyph, {},
        "Couldn't read this system symbol's vector data (the private CoreUI interface may have changed on "
        "this "
        "macOS version).");
}

std::vector<WeightMaster> SystemSymbolExtractor::masters(std::string_view name) const
{
    std::vector<WeightMaster> masters;
    for (const auto& [weight, group] : extractionWeights) {
        auto glyph = m_glyphs.glyph(name, weight);
        if (!glyph) {
            // A name the system can draw lacks only its vector data; any other name is unknown.
            if (m_glyphs.hasSymbol(name))
                throw ExtractError::noVectorGlyph();
            throw ExtractError::noImage(std::string(name));
        }
        // Only monochrome layers are required; an absent list and an empty one fail alike.
        SymbolGlyphLayers monochrome = glyph->layers("monochrome").value_or(SymbolGlyphLayers {});
        if (monochrome.empty())
            throw ExtractError::noGeometry(std::string(name));

        WeightMaster master;
        master.group = group;
        master.capHeight = glyph->capHeight().value_or(0);
        platform::Rect alignment = glyph->alignmentRect().value_or(platform::Rect::zero());
        // An alignment height of 70 with an offset of -0.5 gives a baseline of 70.5.
        master.baseline = alignment.size.height - glyph->baselineOffset().value_or(0);
        master.leftMargin = -alignment.origin.x;
        master.marginWidth = glyph->contentBounds().value_or(platform::Rect::zero()).size.width;
        for (const char* mode : renderingModeKeys) {
            std::vector<std::string> names;
            // An unnamed layer keeps its place as an empty string, so positions in the list still
            // match the layers.
            for (const auto& layer : glyph->layers(mode).value_or(SymbolGlyphLayers {}))
                names.push_back(layer->name().value_or(""));
            master.layerNamesByMode[mode] = std::move(names);
        }
        // This has to run before the monochrome layers are moved into the master below.
        master.rotationAnchor = rotationAnchor(*glyph, monochrome);
        master.symbolDefaults
            = glyph->symbolDefaults().value_or(std::map<std::string, SymbolDefaultValue> {});
        master.monoLayers = std::move(monochrome);
        masters.push_back(std::move(master));
    }
    return masters;
}

platform::Data SystemSymbolExtractor::annotatedSVG(std::string_view name) const
{
    return platform::dataFromString(AnnotatedTemplateWriter::annotatedTemplateText(masters(name)));
}

bool SystemSymbolExtractor::isFlippable(std::string_view name) const
{
    auto glyph = m_glyphs.glyph(name, SymbolWeight::regular);
    return glyph && glyph->isFlippable().value_or(false);
}

} // namespace SFSymbolsSource
