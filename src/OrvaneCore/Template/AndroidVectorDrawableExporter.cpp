/*
 * Turns a symbol into Android drawable files for one render mode, with at most one file per
 * weight. The overloads form a chain: the first takes a snapshot of the alternate, the second
 * compiles it into layers, and the third drops empty layers, works out the placement and hands
 * each weight to the writer. The placement comes from the bounds of all weights together, so the
 * files of a symbol share one scale and position. What cannot be carried over is appended to the
 * caller's warnings, and artwork that draws nothing in the mode gives an empty list.
 */
#include "OrvaneCore/Template/AndroidVectorDrawableExporter.h"

#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Template/EmptyLayerOmission.h"
#include "OrvaneCore/Values/PresentationContext.h"

#include <algorithm>

namespace OrvaneCore {

namespace {

using platform::AffineTransform;
using platform::Rect;

// Adds the boxes of all weights to the running bounds. Empty paths are skipped so that their boxes
// cannot stretch the result, and if every path is empty the bounds come back unchanged.
Rect unionOfPaths(Rect bounds, const OutlinesByWeight& paths)
{
    for (const auto& [weight, path] : paths) {
        if (!path.isEmpty())
            bounds = bounds.unionWith(path.pathBoundingBox());
    }
    return bounds;
}

// The reference points into the layer, so the layer must outlive it. A layer that is not a simple
// one is taken to be a composite, and std::get throws if the variant ever holds anything else.
const Paint& paintOf(const CompiledSFLayer& layer)
{
    if (const auto* simple = std::get_if<CompiledLayer>(&layer))
        return simple->paint;
    return std::get<CompositeLayer>(layer).paint;
}

bool hasVariableStep(const CompiledSFLayer& layer)
{
    if (const auto* simple = std::get_if<CompiledLayer>(&layer))
        return simple->variableStepID.has_value();
    return std::get<CompositeLayer>(layer).variableStepID.has_value();
}

std::string_view weightFileName(Weight weight)
{
    switch (weight) {
    case Weight::ultralight:
        return "ultralight";
    case Weight::regular:
        return "regular";
    case Weight::black:
        // Black leaves the switch and is returned after it, which gives the function a return
        // value on every path.
        break;
    }
    return "black";
}

} // namespace

std::string_view AndroidVectorDrawableExporter::modeName(RenderMode mode)
{
    return displayName(mode);
}

std::string AndroidVectorDrawableExporter::resourceName(const std::string& symbolName)
{
    std::string name;
    // A separator is only remembered here and written when the next letter or digit arrives. Runs
    // therefore shrink to one underscore and none appears at either end: "--a  b-" gives "a_b"
    // before the prefix.
    bool pendingSeparator = false;
    for (const char c : symbolName) {
        // Only ASCII capitals are lowered, independent of the locale. Bytes of other characters
        // match neither range below and count as separators.
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) {
            if (pendingSeparator && !name.empty())
                name += '_';
            pendingSeparator = false;
            name += lower;
        } else {
            pendingSeparator = true;
        }
    }
    // The fallback has to come before the prefix, so that a name without usable characters becomes
    // "ic_symbol".
    if (name.empty())
        name = "symbol";
    if (!name.starts_with("ic_"))
        name = "ic_" + name;
    return name;
}

// Measures only what leaves ink in this mode. Layers hidden for erasing, paints that draw nothing
// and composite steps other than drawing are left out, since they would enlarge the bounds and
// shift or shrink the visible artwork.
Rect AndroidVectorDrawableExporter::drawnBounds(const std::vector<CompiledSFLayer>& layers, RenderMode mode)
{
    // The null rectangle is the neutral start for the unions and also the result when nothing is
    // drawn, which the fit checks for.
    Rect bounds = Rect::null();
    for (const CompiledSFLayer& layer : layers) {
        if (const auto* simple = std::get_if<CompiledLayer>(&layer)) {
            if (!simple->hiddenForErase && !simple->paint.drawsNothing(mode))
                bounds = unionOfPaths(bounds, simple->pathsByWeight);
            continue;
        }
        const auto& composite = std::get<CompositeLayer>(layer);
        if (composite.paint.drawsNothing(mode))
            continue;
        for (const CompositeStep& step : composite.steps) {
            if (step.action == CompositeStep::FillAction::draw)
                bounds = unionOfPaths(bounds, step.pathsByWeight);
        }
    }
    return bounds;
}

std::optional<AffineTransform> AndroidVectorDrawableExporter::fitTransform(
    const Rect& bounds, double baseline, double capline, std::vector<std::string>& warnings)
{
    using Frame = AndroidVectorDrawableWriter::Frame;
    // Artwork is refused only if it has neither width nor height, so a flat horizontal or vertical
    // line still gets a placement. Writing the test as not greater than zero also catches NaN.
    if (bounds.isNull() || (!(bounds.width() > 0) && !(bounds.height() > 0)))
        return std::nullopt;
    const double centre = Frame::viewport / 2;
    const double capHeight = baseline - capline;
    // A capline that is not above the baseline, such as both being 0, would give a zero or
    // negative divisor, so a cap height of 70 is used instead.
    double scale = capHeight > 0 ? Frame::capHeightDp / capHeight : Frame::capHeightDp / 70;
    // Centres the artwork horizontally by its own box but vertically by the midpoint between
    // capline and baseline, which keeps its height relative to text. With a baseline of 100 and a
    // capline of 30, y = 65 lands on the centre of the viewport.
    AffineTransform fit {
        scale, 0, 0, scale, centre - scale * bounds.midX(), centre - scale * (baseline + capline) / 2};
    const Rect mapped = bounds.applying(fit);
    const double low = Frame::edgeMargin;
    const double high = Frame::viewport - Frame::edgeMargin;
    if (mapped.minX() < low || mapped.minY() < low || mapped.maxX() > high || mapped.maxY() > high) {
        const double room = Frame::viewport - 2 * Frame::edgeMargin;
        // Taking the minimum means the scale can only shrink here. Treating sizes below 1 as 1
        // avoids dividing by zero for a flat line.
        scale
            = std::min({scale, room / std::max(1.0, bounds.width()), room / std::max(1.0, bounds.height())});
        // The vertical centre is now that of the artwork itself. Keeping the capline midpoint
        // could leave one side outside the margin even at the smaller scale.
        fit = {scale, 0, 0, scale, centre - scale * bounds.midX(), centre - scale * bounds.midY()};
        warnings.emplace_back(
            "The artwork is larger than the Android icon grid at the standard symbol scale; the "
            "drawables were scaled down to fit the 24dp viewport.");
    }
    return fit;
}

std::vector<AndroidVectorDrawableExporter::File> AndroidVectorDrawableExporter::files(
    const std::shared_ptr<AlternateModel>& alternate, const std::string& symbolName, RenderMode mode,
    CompileSnapshotBuilder::Transform transform, CompileSnapshotBuilder::TextOutline textOutline,
    const PaletteColors& paletteColours, std::vector<std::string>& warnings) const
{
    // The two callbacks are taken by value and moved on, so they must not be used again in this
    // function.
    return files(compileSnapshot(alternate, std::move(transform), std::move(textOutline)), symbolName, mode,
        paletteColours, warnings);
}

std::vector<AndroidVectorDrawableExporter::File> AndroidVectorDrawableExporter::files(
    const CompileSnapshot& snapshot, const std::string& symbolName, RenderMode mode,
    const PaletteColors& paletteColours, std::vector<std::string>& warnings) const
{
    const std::vector<CompiledSFLayer> layers = compile(compiler, snapshot, warnings);
    // Without an alternate both lines are 0, and the fit then falls back to its default cap
    // height.
    const double baseline = snapshot.alternate ? snapshot.alternate->baseline : 0;
    const double capline = snapshot.alternate ? snapshot.alternate->capline : 0;
    return files(layers, baseline, capline, symbolName, mode, paletteColours, warnings);
}

std::vector<AndroidVectorDrawableExporter::File> AndroidVectorDrawableExporter::files(
    const std::vector<CompiledSFLayer>& compiled, double baseline, double capline,
    const std::string& symbolName, RenderMode mode, const PaletteColors& paletteColours,
    std::vector<std::string>& warnings) const
{
    // A working copy, because dropping empty layers changes the list and the caller's is const.
    std::vector<CompiledSFLayer> layers = compiled;
    omitEmptyLayers(layers, warnings);
    // One transform for all weights, computed after empty layers are gone. Fitting each weight by
    // itself would make the symbol change size or position between the files.
    const auto fit = fitTransform(drawnBounds(layers, mode), baseline, capline, warnings);
    // Returns before the warnings below, which describe exported files and would make no sense
    // when none are written.
    if (!fit) {
        warnings.push_back(symbolName + " has no artwork drawn in " + std::string(modeName(mode))
            + "; no Android drawables were " + "written for it.");
        return {};
    }
    if (std::ranges::any_of(layers, hasVariableStep))
        warnings.emplace_back(
            "Variable Rendering has no Android equivalent; every step exported fully drawn.");
    // The multicolour assignment is looked at only in this mode. The other modes do not paint with
    // it, so these warnings would mislead there.
    if (mode == RenderMode::multicolour) {
        const auto uses = [&](MultiAssignment::Kind kind) {
            return std::ranges::any_of(layers,
                [&](const CompiledSFLayer& layer) { return paintOf(layer).multicolour.kind() == kind; });
        };
        if (uses(MultiAssignment::Kind::tint))
            warnings.emplace_back(
                "Multicolour tint slots have no consumer tint on Android; they exported as black.");
        if (uses(MultiAssignment::Kind::system))
            warnings.emplace_back(
                "System colours exported their light-appearance values (Android has no dynamic "
                "system-colour tokens in a drawable).");
    }

    // Passed to the writer for the two modes whose colour comes from a single base colour, both of
    // which are set to black below.
    const bool tinted = mode == RenderMode::monochrome || mode == RenderMode::hierarchical;
    const std::string name = resourceName(symbolName);
    std::vector<File> result;
    for (const Weight weight : {Weight::ultralight, Weight::regular, Weight::black}) {
        PresentationContext context;
        context.weight = weight;
        context.renderMode = mode;
        context.scale = Scale::small;
        // The highest variable value agrees with the warning above that every step is exported
        // fully drawn.
        context.vdsValue = 1;
        context.vdsInactiveStyle = VDSInactiveStyle::dim;
        context.monochromeColour = RGBAColor::black;
        context.hierarchicalColour = RGBAColor::black;
        // Tint slots take this black, as the multicolour warning tells the user.
        context.tintColour = RGBAColor::black;
        context.paletteColours = paletteColours;
        context.previewTextEnabled = true;
        context.previewText = "Hello World";
        // The light scheme matches the warning that system colours export their light-appearance
        // values.
        context.canvasColourScheme = CanvasColorScheme::light;
        context.canvasCustomBackground = RGBAColor::white;
        // The writer may return nothing for a weight, in which case no file is added and the list
        // can be shorter than three. File names follow the pattern "ic_heart_regular.xml".
        if (auto xml = writer.xml(layers, context, *fit, tinted))
            result.push_back({name + "_" + std::string(weightFileName(weight)) + ".xml", std::move(*xml)});
    }
    return result;
}

} // namespace OrvaneCore
