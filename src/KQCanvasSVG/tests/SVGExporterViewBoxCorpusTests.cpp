// The exporter's view box over real icons, against the box made by stroking every stroked shape:
// the exporter skips the strokes that cannot move the box, and must land on the very same
// rectangle, to the last bit, whatever the caps, joins, miter limits, dashes and transforms.

#include "KQCanvasSVG/Canvas/SVGExporter.h"
#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "platform/graphics/Finite.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/StrokeStyle.h"
#include "vector-scene/VectorColor.h"
#include "vector-scene/VectorGroup.h"
#include "vector-scene/VectorPaint.h"
#include "vector-scene/VectorShape.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace KQVectorScene;
using KQCanvasSVG::SVGExporter;
using platform::AffineTransform;
using platform::Rect;

namespace {

// Directory iteration has no fixed order, so the paths are sorted: the stride in the restyled test
// then picks the same files on each run.
std::vector<fs::path> iconFiles()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ORVANE_FIXTURES_DIR) / "icons"))
        if (entry.is_regular_file() && entry.path().extension() == ".svg")
            files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

std::vector<VectorGraphic> iconGraphics(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return KQCanvasSVG::SVGSceneBuilder::build(KQCanvasSVG::SVGParser::parse(text.str())).first.root.children;
}

// An unset paint does not count as none: SVG fills with black by default, so a shape with an unset
// fill still paints. Callers test for an unset stroke themselves.
bool isNone(const std::optional<VectorPaint>& paint)
{
    return paint && paint->kind() == VectorPaint::Kind::none;
}

// The box of what a graphic paints with every stroke outlined, as the exporter defines it.
std::optional<Rect> strokedEverywhere(const VectorGraphic& graphic)
{
    std::optional<Rect> result;
    if (const VectorGroup* group = graphic.group()) {
        // The null rectangle adds nothing to a union, while starting from zero would pull the
        // origin into the box. Only the children and the transform are read, so a group's clip
        // does not shrink its box.
        Rect box = Rect::null();
        for (const VectorGraphic& child : group->children) {
            if (const std::optional<Rect> childBox = strokedEverywhere(child))
                box = box.unionWith(*childBox);
        }
        if (!box.isNull())
            result = box.applying(group->transform);
    } else if (const VectorShape* shape = graphic.shape()) {
        const VectorStyle& style = shape->style;
        if (isNone(style.fill) && (!style.stroke || isNone(style.stroke)))
            return std::nullopt;
        // The path's own box counts even when the fill is none and only the stroke paints.
        Rect box = shape->path.bounds();
        const double width = style.strokeWidth.value_or(1);
        // A width that is zero, negative, infinite or not a number leaves the path's box as it is.
        // The fallbacks here (width 1, butt caps, miter joins, limit 4) are SVG's initial values.
        if (style.stroke && !isNone(style.stroke) && !shape->path.isEmpty() && width > 0
            && std::isfinite(width)) {
            platform::StrokeStyle stroke;
            stroke.width = width;
            stroke.cap = style.lineCap.value_or(platform::LineCap::butt);
            stroke.join = style.lineJoin.value_or(platform::LineJoin::miter);
            stroke.miterLimit = style.miterLimit.value_or(4);
            platform::GraphicsPath outline = shape->path.graphicsPath();
            // Dashes are cut before stroking, so that the caps sit on the ends of the dashes and
            // not just on those of the path. An empty pattern means a solid line.
            if (style.dashPattern && !style.dashPattern->empty())
                outline = outline.dashed(style.dashPhase.value_or(0), *style.dashPattern);
            if (const auto stroked = outline.stroked(stroke)) {
                const Rect strokeBox = KQCanvasCore::Path(*stroked, KQCanvasCore::FillRule::nonZero).bounds();
                if (!strokeBox.isNull() && platform::isFinite(strokeBox))
                    box = box.unionWith(strokeBox);
            }
        }
        // The stroke is outlined in the shape's own space and mapped together with the path, so
        // the transform comes after the union: a width of 6 under a scale of 0.001 reaches out
        // 0.003, not 3.
        result = box.applying(shape->transform);
    }
    // A finite box can overflow under its transform. It then counts as no box, so that one such
    // child does not spoil the union of its group.
    if (result && !platform::isFinite(*result))
        return std::nullopt;
    return result;
}

Rect viewBoxStrokingEverything(const std::vector<VectorGraphic>& graphics)
{
    Rect box = Rect::null();
    for (const VectorGraphic& graphic : graphics) {
        if (const std::optional<Rect> graphicBox = strokedEverywhere(graphic))
            box = box.unionWith(*graphicBox);
    }
    return box.isNull() ? Rect::zero() : box;
}

// A stroke put on every shape of an icon in place of its own, with the fill left as it is.
struct Restyle {
    // The restyles in the test are filled in by position, so the order of these fields matters.
    const char* name;
    double width;
    platform::LineCap cap;
    platform::LineJoin join;
    // When unset, strokedEverywhere takes the limit 4.
    std::optional<double> miterLimit;
    std::vector<double> dashes;
    double dashPhase = 0;
    // Put on every shape, before its own transform: rotated strokes reach out unevenly.
    AffineTransform shapeTransform = AffineTransform::identity();
};

// Builds copies and leaves the input untouched, since the test restyles the same graphics several
// times. Graphics that are neither group nor shape pass through as they are.
std::vector<VectorGraphic> restyled(const std::vector<VectorGraphic>& graphics, const Restyle& restyle)
{
    std::vector<VectorGraphic> result;
    for (const VectorGraphic& graphic : graphics) {
        if (const VectorGroup* group = graphic.group()) {
            VectorGroup copy = *group;
            copy.children = restyled(group->children, restyle);
            result.emplace_back(std::move(copy));
        } else if (const VectorShape* shape = graphic.shape()) {
            VectorShape copy = *shape;
            copy.style.stroke = VectorPaint::color(VectorColor {0, 0, 0, 1});
            copy.style.strokeWidth = restyle.width;
            copy.style.lineCap = restyle.cap;
            copy.style.lineJoin = restyle.join;
            copy.style.miterLimit = restyle.miterLimit;
            copy.style.dashPattern = restyle.dashes;
            copy.style.dashPhase = restyle.dashPhase;
            copy.transform = restyle.shapeTransform.concatenating(shape->transform);
            result.emplace_back(std::move(copy));
        } else {
            result.push_back(graphic);
        }
    }
    return result;
}

std::string exactly(const Rect& box)
{
    // Seventeen significant digits tell any two different doubles apart, so comparing these
    // strings is exact. Unlike ==, it also separates 0 from -0.
    return fmt::format("{{{:.17g}, {:.17g}, {:.17g}, {:.17g}}}", box.origin.x, box.origin.y, box.size.width,
        box.size.height);
}

void expectSameViewBox(const std::vector<VectorGraphic>& graphics, const std::string& what)
{
    const Rect expected = viewBoxStrokingEverything(graphics);
    const Rect box = SVGExporter::scene(graphics).viewBox;
    EXPECT_TRUE(box.origin.x == expected.origin.x && box.origin.y == expected.origin.y
        && box.size.width == expected.size.width && box.size.height == expected.size.height)
        << what << ": " << exactly(box) << " where stroking every shape gives " << exactly(expected);
    // A group takes its children's box the same way.
    const VectorGraphic group = SVGExporter::group(graphics, AffineTransform::identity());
    const std::optional<Rect> groupBox = SVGExporter::bounds(group);
    const std::optional<Rect> expectedGroupBox = strokedEverywhere(group);
    // A group without a box shows up here as nullopt, where the view box turns it into zero. A
    // failure leaves this helper only, and the caller goes on to its next check.
    ASSERT_EQ(groupBox.has_value(), expectedGroupBox.has_value()) << what;
    if (groupBox) {
        EXPECT_EQ(exactly(*groupBox), exactly(*expectedGroupBox)) << what << " as a group";
    }
}

} // namespace

TEST(SVGExporterViewBoxCorpus, EveryIconGetsTheBoxOfStrokingEveryShape)
{
    const auto files = iconFiles();
    // Keeps the loop from passing with next to nothing to check when the folder holds too few
    // icons.
    ASSERT_GE(files.size(), 40u);
    for (const auto& file : files)
        expectSameViewBox(iconGraphics(file), file.string());
}

// Every other restyle on every icon would take minutes with the sanitizers; a stride through the
// sorted files still meets every icon family with each of them.
TEST(SVGExporterViewBoxCorpus, RestyledIconsGetTheBoxOfStrokingEveryShape)
{
    const auto tilted = AffineTransform::rotation(0.3).concatenating(AffineTransform::translation(-2.5, 7));
    // The miter ratio, 1 / sin(angle / 2), is never below 1: a limit of 0.5 therefore bevels every
    // corner, while the default 4 keeps miters down to about 29 degrees and 40 down to about 3.
    // Dashes 3 and 2 with phase 1 begin with a dash of 2; square caps at width 2 add 1 at each end
    // and just close the gaps. Dashes of length 0 show only as round dots 2.5 across. Near 1e6
    // neighbouring doubles lie about 1e-10 apart, so the last case brings out rounding in small
    // boxes far from the origin.
    const std::vector<Restyle> restyles {
        {"round caps and joins", 2, platform::LineCap::round, platform::LineJoin::round, std::nullopt, {}},
        {"butt caps, default miters", 1.5, platform::LineCap::butt, platform::LineJoin::miter, std::nullopt,
            {}},
        {"square caps, bevels", 3, platform::LineCap::square, platform::LineJoin::bevel, std::nullopt, {}},
        {"long miters", 1, platform::LineCap::butt, platform::LineJoin::miter, 40.0, {}},
        {"miters that always bevel", 4, platform::LineCap::square, platform::LineJoin::miter, 0.5, {}},
        {"dashes with square caps", 2, platform::LineCap::square, platform::LineJoin::miter, 10.0, {3, 2}, 1},
        {"dots of zero-length dashes", 2.5, platform::LineCap::round, platform::LineJoin::round, std::nullopt,
            {0, 3}},
        {"hairlines", 0.01, platform::LineCap::butt, platform::LineJoin::miter, std::nullopt, {}},
        {"tilted shapes with miters", 2, platform::LineCap::butt, platform::LineJoin::miter, std::nullopt, {},
            0, tilted},
        {"shapes far out with thick round strokes", 6, platform::LineCap::round, platform::LineJoin::round,
            std::nullopt, {}, 0,
            AffineTransform::scale(1e-3, 1e-3).concatenating(AffineTransform::translation(1e6, -3e5))},
    };
    const auto files = iconFiles();
    // With 40 files this takes the indices 0, 7 and so on up to 35, which is six icons, each
    // parsed once for all restyles.
    for (std::size_t index = 0; index < files.size(); index += 7) {
        const auto graphics = iconGraphics(files[index]);
        for (const Restyle& restyle : restyles)
            expectSameViewBox(restyled(graphics, restyle), files[index].string() + ", " + restyle.name);
    }
}
