/*
 * Moves fill and stroke between one shared attributes model and the shapes on the canvas.
 * Outwards, the attributes are written into shape items that have no model yet, which are then
 * reported to the engine as modified. Inwards, the style of a selected shape's model is copied
 * back, either by reading the selection or when a collection change names its fill or stroke.
 */
#include "OrvaneAppKit/ViewModel/DrawingAttributeSeed.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneCore/Shape/ShapeModel.h"

namespace OrvaneAppKit {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;

namespace {

bool takesNoFill(const ShapeGeometry& geometry)
{
    return geometry.kind() == ShapeGeometry::Kind::line || geometry.kind() == ShapeGeometry::Kind::wave;
}

} // namespace

DrawingAttributeSeed::DrawingAttributeSeed(
    std::shared_ptr<ShapeModel> attributes, std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine)
    : m_attributes(std::move(attributes))
    , m_engine(std::move(engine))
{
}

void DrawingAttributeSeed::seedDrawingStyle(ShapeItem& item) const
{
    item.setProvisionalStroke(m_attributes->stroke());
    if (takesNoFill(item.baseGeometry()))
        item.setProvisionalFill(std::nullopt);
    else
        item.setProvisionalFill(m_attributes->fill());
}

void DrawingAttributeSeed::applyDrawingAttributesToProvisionalItems() const
{
    KQCanvasCore::LayoutItems drawn;
    for (const KQCanvasCore::LayoutItemRef& item : m_engine->provisionalItems()) {
        auto* shape = dynamic_cast<ShapeItem*>(item.get());
        // An item that already has a model is skipped: its style belongs to the document and must
        // not follow the drawing attributes.
        if (shape && !shape->model()) {
            seedDrawingStyle(*shape);
            drawn.push_back(item);
        }
    }
    if (!drawn.empty())
        m_engine->modified(drawn);
}

void DrawingAttributeSeed::adopt(const ShapeModel& shape) const
{
    m_attributes->setStroke(shape.stroke());
    // For a line or wave the earlier fill stays: with a blue fill stored, adopting a red line
    // gives a red stroke and still a blue fill for the next shape.
    if (!takesNoFill(shape.geometry()))
        m_attributes->setFill(shape.fill());
}

void DrawingAttributeSeed::adoptDrawingAttributesFromSelection() const
{
    std::shared_ptr<ShapeModel> last;
    for (const KQCanvasCore::LayoutItemRef& item : m_engine->selection().selectedItems()) {
        if (const auto* shape = dynamic_cast<const ShapeItem*>(item.get())) {
            // A selected shape without a model does not displace an earlier one that has a model.
            if (auto model = shape->model())
                last = std::move(model);
        }
    }
    if (last)
        adopt(*last);
}

void DrawingAttributeSeed::adoptDrawingAttributes(
    const KQFile::ModelCollectionChange<ShapeModel>& change) const
{
    using Kind = KQFile::ModelCollectionChange<ShapeModel>::Kind;
    switch (change.kind) {
    case Kind::inserted:
    case Kind::deleted:
        return;
    // Nested changes are handled in order, so when several touch selected shapes the last one
    // decides the style.
    case Kind::group:
        for (const auto& nested : change.changes)
            adoptDrawingAttributes(nested);
        return;
    case Kind::changed:
        break;
    }
    if (change.key != "fillJSON" && change.key != "strokeJSON")
        return;
    for (const KQCanvasCore::LayoutItemRef& item : m_engine->selection().selectedItems()) {
        const auto* shape = dynamic_cast<const ShapeItem*>(item.get());
        // Matched by object identity; one match is enough, as the model is adopted whole.
        if (shape && shape->model() == change.object) {
            adopt(*change.object);
            return;
        }
    }
}

} // namespace OrvaneAppKit
