/*
 * Answers what a canvas operation asks about the document and writes its result back. Reads go
 * through the view model: the displayed weight, the selectable items, and the outline of a shape
 * at one weight, built from its model and a table of canvas transforms worked out on first use.
 * Both forms of replaceItems end in replace, which deletes the operated shapes, creates one
 * compound path and then selects it. The change is announced last, when document and selection
 * already agree.
 */
#include "OrvaneAppKit/Commands/OrvaneOperationContext.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Operations/CanvasOperation.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Commands/ItemModelsDeletion.h"
#include "OrvaneAppKit/Commands/ScopeSelectableItems.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"

#include <algorithm>
#include <cctype>

namespace OrvaneAppKit {

using namespace KQCanvasCore;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;

namespace {

std::string weightName(Weight weight)
{
    switch (weight) {
    case Weight::ultralight:
        return "Ultralight";
    case Weight::regular:
        return "Regular";
    case Weight::black:
        break;
    }
    return "Black";
}

std::string lowercased(std::string text)
{
    // The parameter is unsigned char because std::tolower is undefined for a negative char, which
    // bytes of non-ASCII text can be.
    std::ranges::transform(
        text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

OrvaneOperationContext::OrvaneOperationContext(std::shared_ptr<OrvaneViewModel> viewModel)
    : m_viewModel(std::move(viewModel))
{
}

LayoutItems OrvaneOperationContext::selectAllTargets(BaseLayoutEngine&)
{
    return scopeSelectableItems(*m_viewModel);
}

void OrvaneOperationContext::deleteItems(const LayoutItems& items, BaseLayoutEngine&)
{
    deleteModelsOfItems(*m_viewModel, items);
}

int OrvaneOperationContext::displayedVariant() const
{
    // The variant number is the weight's position in allWeights, the same order in which
    // canvasPath and replaceItems read their variants. A weight not found there counts as variant
    // 0.
    const Weight shown = m_viewModel->engine()->presentation().weight;
    const auto found = std::ranges::find(OrvaneCore::allWeights, shown);
    return found == OrvaneCore::allWeights.end() ? 0
                                                 : static_cast<int>(found - OrvaneCore::allWeights.begin());
}

const WeightTransforms& OrvaneOperationContext::weightTransforms()
{
    // The table is built once and kept as long as this context lives, so a later change to the
    // model's transforms does not show in it. Without an active alternate it is empty, and
    // canvasPath then falls back to the engine's outline.
    if (!m_weightTransforms) {
        const auto alternate = m_viewModel->activeAlternate();
        m_weightTransforms
            = alternate ? ModelCanvasTransforms::weightTransforms(*alternate) : WeightTransforms {};
    }
    return *m_weightTransforms;
}

Path OrvaneOperationContext::canvasPath(const PathRepresentable& item, int variant, BaseLayoutEngine& engine)
{
    const auto* shape = dynamic_cast<const ShapeItem*>(&item);
    const auto model = shape ? shape->model() : nullptr;
    // A variant outside 0 to 2 must not reach the indexing below. It ends at the engine's outline,
    // as do an item without a shape model and a shape with no transform for this weight.
    if (model && variant >= 0 && variant < 3) {
        const Weight weight = OrvaneCore::allWeights[static_cast<std::size_t>(variant)];
        const auto& table = weightTransforms();
        if (const auto entry = table.find(model->id()); entry != table.end()) {
            if (const auto transform = entry->second.find(weight); transform != entry->second.end()) {
                const Path local(
                    model->geometry(weight).graphicsPath(model->cornerStyle()), FillRule::nonZero);
                return local.applying(transform->second);
            }
        }
    }
    return engine.canvasPath(item);
}

void OrvaneOperationContext::replace(
    const LayoutItems& items, const LayoutItemRef& like, const std::function<void(ShapeModel&)>& setGeometry)
{
    // What the new shape takes over is copied before the deletion, since the template may be one
    // of the deleted items. When it is not a shape, the result has no paint and goes on top.
    const auto& controller = m_viewModel->controller();
    const auto* template_ = dynamic_cast<const ShapeItem*>(like.get());
    const auto templateModel = template_ ? template_->model() : nullptr;
    OrvaneCore::Paint fill = OrvaneCore::Paint::noneEverywhere();
    OrvaneCore::StrokeStyle stroke(OrvaneCore::Paint::noneEverywhere(),
        OrvaneCore::StrokeStyle::defaultWidths(), OrvaneCore::StrokeCap::round, OrvaneCore::StrokeJoin::round,
        10, std::nullopt, OrvaneCore::StrokeAlignment::center, std::nullopt, true);
    std::int64_t zOrder = 0;
    std::optional<KQFile::ModelID> layerID;
    if (templateModel) {
        fill = templateModel->fill();
        stroke = templateModel->stroke();
        zOrder = templateModel->zOrder();
        layerID = templateModel->parentLayerID();
    } else {
        zOrder = controller->nextTopZOrder();
    }
    if (!layerID) {
        if (const auto layer = m_viewModel->activeLayer())
            layerID = layer->id();
    }

    std::shared_ptr<ShapeModel> created;
    // Deletion and creation share one change group. Items that are not shapes with a model stay in
    // the document.
    controller->performChangeGroup([&] {
        for (const LayoutItemRef& item : items) {
            const auto* shape = dynamic_cast<const ShapeItem*>(item.get());
            if (const auto model = shape ? shape->model() : nullptr)
                controller->shapes()->deleteObject(model);
        }
        created = controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setParentLayerID(layerID);
            shape.setZOrder(zOrder);
            setGeometry(shape);
            shape.setName("Compound Path");
            shape.setFill(fill);
            shape.setStroke(stroke);
        });
    });
    // The new shape's item is looked up after the group has ended; if there is none, the selection
    // stays as it is.
    if (const auto item = m_viewModel->items().shapeItemsByID()[created->id()])
        m_viewModel->engine()->selection().select({item}, false);
    m_viewModel->modelDidChange().send();
}

void OrvaneOperationContext::replaceItems(
    const LayoutItems& items, const Path& path, const LayoutItemRef& like, BaseLayoutEngine&)
{
    replace(items, like, [&](ShapeModel& shape) {
        shape.setGeometry(ShapeGeometry::path(OrvaneCore::pathGeometryFromKQPath(path)));
    });
}

void OrvaneOperationContext::replaceItems(const LayoutItems& items, const std::vector<Path>& variants,
    const LayoutItemRef& like, BaseLayoutEngine& engine)
{
    // Without this exit the operated shapes would be deleted with no path to take their place.
    if (variants.empty())
        return;
    if (variants.size() != 3) {
        // With two paths and variant 2 displayed, the index is min(2, 1) = 1, the last path.
        const auto index = std::min(static_cast<std::size_t>(displayedVariant()), variants.size() - 1);
        replaceItems(items, variants[index], like, engine);
        return;
    }
    replace(items, like, [&](ShapeModel& shape) {
        std::map<Weight, ShapeGeometry> geometries;
        for (std::size_t index = 0; index < 3; ++index)
            geometries.emplace(OrvaneCore::allWeights[index],
                ShapeGeometry::path(OrvaneCore::pathGeometryFromKQPath(variants[index])));
        shape.setGeometry(geometries.at(Weight::regular));
        OrvaneCore::setGeometryAcrossWeights(shape, geometries);
    });
}

void OrvaneOperationContext::reportOperationNote(const CanvasOperation& operation, const OperationNote& note)
{
    const std::string name = operation.displayName();
    std::string title = name;
    std::string detail;
    // With an operation called Union and Regular displayed, the warning reads "Union couldn't keep
    // per-weight geometry: The selected shapes overlap differently at some weights, so the result
    // uses the Regular weight's union at every weight."
    if (note.kind == OperationNote::Kind::perVariantGeometryDropped) {
        title += " couldn't keep per-weight geometry";
        detail = "The selected shapes overlap differently at some weights, so the result uses the ";
        detail += weightName(m_viewModel->engine()->presentation().weight);
        detail += " weight's ";
        detail += lowercased(name);
        detail += " at every weight.";
    } else {
        title += " completed with a note";
        detail = note.message(operation);
    }
    std::string warning = title;
    warning += ": ";
    warning += detail;
    m_viewModel->raiseWarnings({warning});
}

void OrvaneOperationContext::reportInvalidOperation(const CanvasOperation&, const std::string&)
{
    // Calling an empty std::function throws, so a context whose beep was not set stays silent.
    if (beep)
        beep();
}

} // namespace OrvaneAppKit
