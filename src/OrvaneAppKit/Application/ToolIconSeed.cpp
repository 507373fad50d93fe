/*
 * Draws each tool's icon as a short list of simple shapes and turns the list into a document. A
 * tool is mapped to its parts, each a geometry with a fill and a stroke; makeDocument builds the
 * object tree and adds the parts as shapes of one layer; generate does this for every tool and
 * writes the packages one after another. The order of the parts matters, as it becomes the shapes'
 * z order.
 */
#include "OrvaneAppKit/Application/ToolIconSeed.h"

#include "OrvaneAppKit/CanvasItems/ToolKinds.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/ui/DocumentContainer.h"

#include <exception>
#include <functional>
#include <numbers>
#include <system_error>

namespace OrvaneAppKit {

using OrvaneCore::CornerRadii;
using OrvaneCore::Paint;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::StrokeStyle;
using OrvaneCore::Weighted;
using platform::Rect;

namespace {

// The three paints give every rendering mode its own assignment: the first two differ only in
// their tier, while the third erases in all of them.
const Paint primary {OrvaneCore::MonoAssignment::solid, OrvaneCore::TierAssignment::primary,
    OrvaneCore::MultiAssignment::tint()};
const Paint secondary {OrvaneCore::MonoAssignment::solid, OrvaneCore::TierAssignment::secondary,
    OrvaneCore::MultiAssignment::tint()};
const Paint erase {OrvaneCore::MonoAssignment::erase, OrvaneCore::TierAssignment::erase,
    OrvaneCore::MultiAssignment::erase()};

StrokeStyle strokeOf(const Paint& paint, Weighted<double> width)
{
    return StrokeStyle(paint, width, OrvaneCore::StrokeCap::round, OrvaneCore::StrokeJoin::round, 10,
        std::nullopt, OrvaneCore::StrokeAlignment::center, std::nullopt, true);
}

// Made once, on first use, and copied into each filled part. Its paint is none everywhere, so the
// widths it carries draw nothing.
const StrokeStyle& noStroke()
{
    static const StrokeStyle stroke = strokeOf(Paint::noneEverywhere(), StrokeStyle::defaultWidths());
    return stroke;
}

StrokeStyle primaryStroke(double width)
{
    return strokeOf(primary, Weighted<double>(width));
}

// One shape of an icon. A part made by filled has no visible stroke, and one made by outlined has
// no fill.
struct Part {
    ShapeGeometry geometry;
    Paint fill;
    StrokeStyle stroke;
};

Part filled(ShapeGeometry geometry, const Paint& fill)
{
    return {std::move(geometry), fill, noStroke()};
}

Part outlined(ShapeGeometry geometry, double width)
{
    return {std::move(geometry), Paint::noneEverywhere(), primaryStroke(width)};
}

// Many of the shapes are centred on 32 in both directions: the rectangle runs from 10 to 54 across
// and from 16 to 48 down. New parts should keep to the same coordinates, so that the icons match
// in size.
std::vector<Part> partsOf(ToolKind tool)
{
    constexpr double pi = std::numbers::pi;
    switch (tool) {
    case ToolKind::select:
        return {filled(ShapeGeometry::regularPolygon({30, 32}, {22, 26}, 3, 3 * pi / 4), primary)};
    case ToolKind::pen:
        // The body comes first and gets z order 0; the erasing slit and hole follow with 1 and 2,
        // so that they lie over what they cut. Listed before the body they would have nothing
        // beneath them to erase.
        return {filled(ShapeGeometry::regularPolygon({32, 30}, {18, 28}, 3, pi), primary),
            filled(ShapeGeometry::rectangle(Rect::make(30, 30, 4, 26)), erase),
            filled(ShapeGeometry::ellipse(Rect::make(28, 20, 8, 8)), erase)};
    case ToolKind::pencil:
        return {filled(ShapeGeometry::roundedRectangle(Rect::make(24, 18, 16, 34), CornerRadii::uniform(3)),
                    primary),
            filled(ShapeGeometry::regularPolygon({32, 10}, {8, 10}, 3, 0), secondary),
            filled(ShapeGeometry::rectangle(Rect::make(24, 52, 16, 7)), secondary)};
    case ToolKind::cut:
        // Two rings and two blades. Each blade starts near the middle of one ring and rises to the
        // opposite side, so the two cross at x 29, midway between the rings.
        return {outlined(ShapeGeometry::ellipse(Rect::make(8, 42, 15, 15)), 3),
            outlined(ShapeGeometry::ellipse(Rect::make(35, 42, 15, 15)), 3),
            outlined(ShapeGeometry::line({15, 49}, {50, 8}), 4),
            outlined(ShapeGeometry::line({43, 49}, {8, 8}), 4)};
    case ToolKind::rectangle:
        return {outlined(ShapeGeometry::rectangle(Rect::make(10, 16, 44, 32)), 5)};
    case ToolKind::roundedRectangle:
        return {outlined(
            ShapeGeometry::roundedRectangle(Rect::make(10, 16, 44, 32), CornerRadii::uniform(10)), 5)};
    case ToolKind::ellipse:
        return {outlined(ShapeGeometry::ellipse(Rect::make(10, 14, 44, 36)), 5)};
    case ToolKind::line:
        return {outlined(ShapeGeometry::line({10, 54}, {54, 10}), 7)};
    case ToolKind::polygon:
        return {outlined(ShapeGeometry::regularPolygon({32, 32}, {24, 24}, 6, 0), 5)};
    case ToolKind::star: {
        OrvaneCore::StarGeometry star;
        star.center = {32, 34};
        star.radii = {26, 26};
        star.points = 5;
        star.innerRatio = 0.45;
        star.pointRadius = 2;
        star.notchRadius = 2;
        return {outlined(ShapeGeometry::star(star), 5)};
    }
    case ToolKind::wave: {
        OrvaneCore::WaveGeometry wave;
        wave.box = Rect::make(8, 20, 48, 24);
        // Six quarter cycles make one and a half waves; over the box's width of 48 each quarter
        // takes 8.
        wave.quarterCycles = 6;
        wave.phase = OrvaneCore::WavePhase::crest;
        wave.flatness = 0.63662;
        return {outlined(ShapeGeometry::wave(wave), 6)};
    }
    case ToolKind::text:
        // The crossbar spans 12 to 52 and the stem 27 to 37, both centred on 32. The stem starts
        // at the top of the bar, so the two overlap and leave no seam.
        return {filled(ShapeGeometry::rectangle(Rect::make(12, 14, 40, 9)), primary),
            filled(ShapeGeometry::rectangle(Rect::make(27, 14, 10, 44)), primary)};
    }
    // A kind without a case has no parts, and its document then holds an empty layer.
    return {};
}

} // namespace

// The objects are made from the top down because each needs the one before it: the alternate is
// made from the variant, the layer takes the alternate's identifier, and the shapes take the
// layer's.
std::shared_ptr<OrvaneCore::OrvaneModelController> ToolIconSeed::makeDocument(ToolKind tool)
{
    auto controller = OrvaneCore::OrvaneModelController::create(nullptr);
    controller->documents()->newObject(std::nullopt,
        [&](OrvaneCore::DocumentModel& document) { document.setSymbolName(std::string(rawValue(tool))); });
    const auto variant = controller->variants()->newObject(
        std::nullopt, [](OrvaneCore::VariantModel& made) { made.setRole(OrvaneCore::VariantRole::primary); });
    const auto alternate = OrvaneCore::SampleSymbol::makePrimaryAlternate(*controller, *variant);
    const auto layer = controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
        made.setAlternateID(alternate->id());
        made.setZOrder(0);
    });
    // Counts up in list order, so the pencil's three parts get 0, 1 and 2.
    std::int64_t zOrder = 0;
    for (const auto& part : partsOf(tool)) {
        controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setParentLayerID(layer->id());
            shape.setGeometry(part.geometry);
            shape.setFill(part.fill);
            shape.setStroke(part.stroke);
            shape.setZOrder(zOrder);
        });
        ++zOrder;
    }
    return controller;
}

int ToolIconSeed::generate(const std::filesystem::path& folder, std::FILE* out, std::FILE* err)
{
    // Prints the one line of the failure and answers 1, so that each caller can return its result
    // directly.
    const auto fail = [&](const std::string& description) {
        std::fprintf(err, "ToolIconSeed failed: %s\n", description.c_str());
        return 1;
    };
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The second test catches a path that exists without being a folder when no error was
    // reported; the message is then that of not_a_directory.
    if (error || !std::filesystem::is_directory(folder))
        return fail((error ? error : std::make_error_code(std::errc::not_a_directory)).message() + " ("
            + folder.string() + ")");
    for (const ToolKind tool : ToolKinds::allCases()) {
        auto package = makeDocument(tool)->makeFileWrapper();
        if (!package)
            return fail("the document of the tool \u201C" + std::string(rawValue(tool))
                + "\u201D could not be written");
        std::string name(rawValue(tool));
        name += ".orv";
        const auto target = folder / name;
        // A failed removal does not end the run by itself, and a target that does not exist is no
        // error. The write below decides whether the tool succeeded.
        std::error_code ignored;
        std::filesystem::remove_all(target, ignored);
        try {
            platform::DocumentContainer::write(
                *package, target, platform::DocumentContainer::Format::singleFile);
        } catch (const std::exception& failure) {
            // The remaining tools are not tried, and the files written before this one stay in the
            // folder.
            return fail(failure.what());
        }
        std::fprintf(out, "wrote %s\n", name.c_str());
    }
    std::fprintf(out, "Generated 12 tool icons into %s\n", folder.string().c_str());
    std::fflush(out);
    return 0;
}

} // namespace OrvaneAppKit
