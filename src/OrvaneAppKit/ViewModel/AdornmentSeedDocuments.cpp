/*
 * Draws the built-in slash, badge and enclosure artwork in code and saves each piece as a package.
 * Each seed function starts a builder, which sets up a document with a primary variant and one
 * alternate, then adds layers and shapes and hands back the seed's name with its controller.
 * Identifiers come from a counter that advances with every object made, so the order of the calls
 * is part of the output. The finished seeds are gathered in a fixed order and written one by one.
 */
#include "OrvaneAppKit/ViewModel/AdornmentSeedDocuments.h"

#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/NameBasedUUID.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/FileError.h"
#include "platform/foundation/FileWrapper.h"

#include <functional>

namespace OrvaneAppKit {

using OrvaneCore::LayerModel;
using OrvaneCore::Paint;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::StrokeStyle;
using OrvaneCore::Weighted;
using platform::Rect;

namespace {

// The seeds are drawn on the editor's design metrics: a 70-unit glyph box from the cap line at 0
// to the baseline at 70, between margins at 0 and 70.
constexpr double capline = 0;
// Vertical positions grow downwards, so a negative y lies above the glyph box.
constexpr double baseline = 70;
constexpr double rightMargin = 70;

const Paint primaryPaint {OrvaneCore::MonoAssignment::solid, OrvaneCore::TierAssignment::primary,
    OrvaneCore::MultiAssignment::tint()};

// Round caps reach half the width past both end points, so a line comes out longer than its points
// say: at width 6 it gains 3 at either end.
StrokeStyle stroke(const Paint& paint, Weighted<double> width)
{
    return StrokeStyle(paint, width, OrvaneCore::StrokeCap::round, OrvaneCore::StrokeJoin::round, 10,
        std::nullopt, OrvaneCore::StrokeAlignment::center, std::nullopt, true);
}

// One seed under construction: every identifier comes from the seed's name and a running number.
class SeedBuilder {
public:
    // The document takes number 0, the variant 1 and the alternate 2, so the first layer gets 3.
    // Creating another object ahead of these would shift every later identifier of the seed. The
    // body reads m_name because the parameter has already been moved from.
    explicit SeedBuilder(std::string name)
        : m_name(std::move(name))
        , m_controller(OrvaneCore::OrvaneModelController::create(nullptr))
    {
        m_controller->documents()->newObject(nextID(OrvaneCore::DocumentModel::modelType()),
            [&](OrvaneCore::DocumentModel& document) { document.setSymbolName(m_name); });
        const auto variant = m_controller->variants()->newObject(
            nextID(OrvaneCore::VariantModel::modelType()), [](OrvaneCore::VariantModel& model) {
                model.setRole(OrvaneCore::VariantRole::primary);
                model.setZOrder(0);
            });
        m_alternate = m_controller->alternates()->newObject(
            nextID(OrvaneCore::AlternateModel::modelType()), [&](OrvaneCore::AlternateModel& alternate) {
                alternate.setParentVariantID(variant->id());
                alternate.setZOrder(0);
                alternate.setBaseline(baseline);
                alternate.setCapline(capline);
                alternate.setLeftMargin(Weighted<double>(0.0));
                alternate.setRightMargin(Weighted<double>(rightMargin));
            });
    }

    OrvaneCore::AlternateModel& alternate() { return *m_alternate; }

    // The caller picks the layer's z-order, unlike a shape's, which is counted here. A seed with
    // two layers therefore passes different values, as the enclosure presets do with 0 and 1.
    std::shared_ptr<LayerModel> layer(std::string name, std::int64_t zOrder)
    {
        return m_controller->layers()->newObject(nextID(LayerModel::modelType()), [&](LayerModel& layer) {
            layer.setName(std::move(name));
            layer.setAlternateID(m_alternate->id());
            layer.setZOrder(zOrder);
            const auto colour = m_alternate->nextLayerColour();
            layer.setColourRed(colour.red);
            layer.setColourGreen(colour.green);
            layer.setColourBlue(colour.blue);
        });
    }

    // The setup runs last, so it can override the name, parent and z-order set before it. Z-orders
    // run on across layers: in an enclosure preset the frame has 0 and the placeholder 1, although
    // they are on separate layers.
    void shape(const LayerModel& layer, std::string name, const std::function<void(ShapeModel&)>& setup)
    {
        const auto zOrder = m_nextZOrder++;
        m_controller->shapes()->newObject(nextID(ShapeModel::modelType()), [&](ShapeModel& shape) {
            shape.setName(std::move(name));
            shape.setParentLayerID(layer.id());
            shape.setZOrder(zOrder);
            setup(shape);
        });
    }

    // The result shares the builder's controller, so anything added afterwards would still appear
    // in it.
    AdornmentSeedDocument finish() { return {m_name, m_controller}; }

private:
    KQFile::ModelID nextID(const KQFile::ModelType& type)
    {
        std::string key = "orvane.seed.";
        key += m_name;
        key += '.';
        key += std::to_string(m_nextNumber++);
        return {type, OrvaneCore::nameBasedUUID(key)};
    }

    std::string m_name;
    std::shared_ptr<OrvaneCore::OrvaneModelController> m_controller;
    std::shared_ptr<OrvaneCore::AlternateModel> m_alternate;
    int m_nextNumber = 0;
    std::int64_t m_nextZOrder = 0;
};

void filled(ShapeModel& shape, const ShapeGeometry& geometry, const Paint& paint)
{
    shape.setGeometry(geometry);
    shape.setFill(paint);
}

// The fill is cleared explicitly so that a closed outline, such as the enclosure's ring, shows as
// a frame and not as a solid disc.
void stroked(ShapeModel& shape, const ShapeGeometry& geometry, const StrokeStyle& style)
{
    shape.setGeometry(geometry);
    shape.setFill(Paint::noneEverywhere());
    shape.setStroke(style);
}

// A plate centred on the glyph box's top-right corner, where a badge sits.
const Rect plateFrame = Rect::make(rightMargin - 16, capline - 16, 32, 32);

AdornmentSeedDocument slashSeed()
{
    SeedBuilder seed("slash");
    const auto layer = seed.layer("Slash", 0);
    seed.shape(*layer, "Slash", [](ShapeModel& shape) {
        // Runs from top right to bottom left, 4 units inside the glyph box at both ends. The three
        // widths are for Ultralight, Regular and Black, in that order.
        stroked(shape, ShapeGeometry::line({66, 4}, {4, 66}),
            stroke(primaryPaint, Weighted<double>(true, 4, 6, 9)));
        shape.setKnockout(OrvaneCore::Knockout(true, Weighted<double>(true, 2, 3, 4)));
    });
    return seed.finish();
}

// An empty function as the mark gives the bare plate. The plate is added before the mark runs, so
// the mark's lines get higher z-orders and cut into it.
AdornmentSeedDocument badgeSeed(
    std::string name, const std::function<void(SeedBuilder&, const LayerModel&)>& mark)
{
    SeedBuilder seed(std::move(name));
    const auto layer = seed.layer("Badge", 0);
    seed.shape(*layer, "Plate",
        [](ShapeModel& shape) { filled(shape, ShapeGeometry::ellipse(plateFrame), primaryPaint); });
    if (mark)
        mark(seed, *layer);
    return seed.finish();
}

// A badge's mark is cut out of its plate in every rendering mode: a mark painted on the plate
// would vanish into it wherever both take one colour (monochrome, and every gallery preview), and
// the presets would all look like the bare plate.
void markLine(
    SeedBuilder& seed, const LayerModel& layer, std::string name, platform::Point start, platform::Point end)
{
    seed.shape(layer, std::move(name), [&](ShapeModel& shape) {
        stroked(shape, ShapeGeometry::line(start, end),
            stroke(Paint::eraseEverywhere(), Weighted<double>(true, 2.5, 3.5, 5)));
    });
}

// An enclosure seed: the frame around the glyph box and, for a preset, the placeholder the
// primary symbol's proxy is fitted into, on a layer of its own.
AdornmentSeedDocument enclosureSeed(std::string name, const ShapeGeometry& frame, bool withPlaceholder)
{
    SeedBuilder seed(std::move(name));
    // The margins move out by 6 on both sides, to -6 and 76, so the glyph box is as wide as the
    // ring. applySeedLayout copies these margins to the variant made from the seed.
    seed.alternate().setLeftMargin(Weighted<double>(-6.0));
    seed.alternate().setRightMargin(Weighted<double>(rightMargin + 6));
    const auto layer = seed.layer("Enclosure", 0);
    seed.shape(*layer, "Frame", [&](ShapeModel& shape) {
        stroked(shape, frame, stroke(primaryPaint, Weighted<double>(true, 3, 5, 8)));
    });
    if (withPlaceholder) {
        const auto symbol = seed.layer("Symbol", 1);
        // The name has to equal seedPlaceholderName, since the insertion code finds the shape by
        // it. The square spans 14 to 56, so it shares its centre (35, 35) with the ring.
        seed.shape(*symbol, "replace.with.proxy", [](ShapeModel& shape) {
            filled(shape, ShapeGeometry::rectangle(Rect::make(14, 14, 42, 42)), primaryPaint);
        });
    }
    return seed.finish();
}

} // namespace

std::vector<AdornmentSeedDocument> makeAdornmentSeedDocuments()
{
    const Rect ring = Rect::make(-6, -6, 82, 82);
    std::vector<AdornmentSeedDocument> seeds;
    seeds.push_back(slashSeed());
    seeds.push_back(badgeSeed("badgePlate", {}));
    seeds.push_back(badgeSeed("badge.plus", [](SeedBuilder& seed, const LayerModel& layer) {
        // Both lines reach 8 from the plate's centre. With the round cap at the Black width of 5
        // that becomes 10.5, still inside the plate's radius of 16.
        markLine(seed, layer, "Across", {rightMargin - 8, capline}, {rightMargin + 8, capline});
        markLine(seed, layer, "Down", {rightMargin, capline - 8}, {rightMargin, capline + 8});
    }));
    seeds.push_back(badgeSeed("badge.minus", [](SeedBuilder& seed, const LayerModel& layer) {
        markLine(seed, layer, "Across", {rightMargin - 8, capline}, {rightMargin + 8, capline});
    }));
    seeds.push_back(enclosureSeed("enclosure", ShapeGeometry::ellipse(ring), false));
    seeds.push_back(enclosureSeed("enclosure.circle", ShapeGeometry::ellipse(ring), true));
    seeds.push_back(enclosureSeed("enclosure.square",
        ShapeGeometry::roundedRectangle(ring, OrvaneCore::CornerRadii::uniform(16)), true));
    return seeds;
}

void writeAdornmentSeedDocuments(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    // All seeds are built before the first one is written. An exception part way through leaves
    // the files already written in the folder.
    for (const auto& seed : makeAdornmentSeedDocuments()) {
        auto package = seed.controller->makeFileWrapper();
        std::string file = seed.name;
        file += ".orv";
        // The path is formed before the package is checked so that the error can carry it.
        auto path = folder / file;
        if (!package)
            throw platform::FileError("The seed document could not be made.", path, {});
        package->write(path);
    }
}

} // namespace OrvaneAppKit
