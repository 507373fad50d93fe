#include "OrvaneCore/Shape/SampleSymbol.h"

#include "OrvaneCore/Shape/ShapeCollection.h"

#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/ProgrammerError.h"

#include <functional>

namespace OrvaneCore::SampleSymbol {

namespace {

template<class Model> KQFile::ModelCollection<Model>& collectionOf(KQFile::ModelController& controller)
{
    auto collection = controller.collection<Model>();
    if (!collection)
        platform::programmerError(
            "OrvaneCore", "the model controller keeps no collection of " + Model::modelType().rawValue);
    return *collection;
}

// The document's one document object, made with its defaults when there is none yet.
std::shared_ptr<DocumentModel> documentOf(KQFile::ModelController& controller)
{
    auto& documents = collectionOf<DocumentModel>(controller);
    auto all = documents.all();
    if (!all.empty())
        return all.front();
    return documents.newObject();
}

std::shared_ptr<VariantModel> makePrimaryVariant(KQFile::ModelController& controller)
{
    return collectionOf<VariantModel>(controller).newObject(std::nullopt, [](VariantModel& variant) {
        variant.setRole(VariantRole::primary);
        variant.setZOrder(0);
    });
}

std::shared_ptr<LayerModel> makeFirstLayer(KQFile::ModelController& controller,
    const AlternateModel& alternate, const std::function<RGBAColor()>& takeColour)
{
    return collectionOf<LayerModel>(controller).newObject(std::nullopt, [&](LayerModel& layer) {
        const RGBAColor colour = takeColour();
        layer.setName("Layer 1");
        layer.setAlternateID(alternate.id());
        layer.setZOrder(0);
        layer.setColourRed(colour.red);
        layer.setColourGreen(colour.green);
        layer.setColourBlue(colour.blue);
    });
}

// A rounded square frame with a stroke that thickens with the weight, and a filled dot at its
// centre, both inside the cap height with a margin of 5 units.
void addSampleDrawing(KQFile::ModelController& controller, const LayerModel& layer)
{
    auto& shapes = collectionOf<ShapeModel>(controller);
    shapes.newObject(std::nullopt, [&](ShapeModel& frame) {
        frame.setName("Frame");
        frame.setParentLayerID(layer.id());
        frame.setZOrder(0);
        frame.setGeometry(
            ShapeGeometry::roundedRectangle(platform::Rect::make(5, 5, 60, 60), CornerRadii::uniform(14)));
        frame.setStroke(
            StrokeStyle(Paint {MonoAssignment::solid, TierAssignment::secondary, MultiAssignment::tint()},
                Weighted<double>(true, 3, 6, 11), StrokeCap::round, StrokeJoin::round, 10, std::nullopt,
                StrokeAlignment::center, std::nullopt, true));
    });
    shapes.newObject(std::nullopt, [&](ShapeModel& dot) {
        dot.setName("Dot");
        dot.setParentLayerID(layer.id());
        dot.setZOrder(1);
        dot.setGeometry(ShapeGeometry::ellipse(platform::Rect::make(27, 27, 16, 16)));
        dot.setFill(Paint {MonoAssignment::solid, TierAssignment::primary, MultiAssignment::tint()});
    });
}

} // namespace

std::shared_ptr<AlternateModel> makePrimaryAlternate(
    KQFile::ModelController& controller, const VariantModel& variant)
{
    return collectionOf<AlternateModel>(controller).newObject(std::nullopt, [&](AlternateModel& alternate) {
        alternate.setParentVariantID(variant.id());
        alternate.setZOrder(0);
        alternate.setBaseline(designCapHeight);
        alternate.setCapline(0);
        alternate.setLeftMargin(Weighted<double>(0.0));
        alternate.setRightMargin(Weighted<double>(designCapHeight));
    });
}

Skeleton populateEmpty(KQFile::ModelController& controller, const std::string& name)
{
    documentOf(controller)->setSymbolName(name);
    auto variant = makePrimaryVariant(controller);
    auto alternate = makePrimaryAlternate(controller, *variant);
    auto layer = makeFirstLayer(controller, *alternate, [&] { return alternate->nextLayerColour(); });
    return {variant, layer};
}

std::shared_ptr<VariantModel> populate(KQFile::ModelController& controller, const std::string& name)
{
    documentOf(controller)->setSymbolName(name);
    auto variant = makePrimaryVariant(controller);
    auto alternate = makePrimaryAlternate(controller, *variant);
    const RGBAColor colour = alternate->nextLayerColour();
    auto layer = makeFirstLayer(controller, *alternate, [&] { return colour; });
    addSampleDrawing(controller, *layer);
    return variant;
}

} // namespace OrvaneCore::SampleSymbol
