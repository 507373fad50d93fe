/*
 * Assembles the editor state around the engine and works out which alternate, variant and layer
 * are in use. Only identifiers are stored for these, so each lookup searches the document again
 * and falls back when the object is gone. Switching the alternate runs in a fixed order: leave
 * scopes and selection, store the new identifiers, rebuild the canvas, then signal.
 */
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <cassert>
#include <cmath>

namespace OrvaneAppKit {

using OrvaneCore::AlternateModel;
using OrvaneCore::LayerModel;
using OrvaneCore::ShapeModel;
using OrvaneCore::VariantModel;

namespace {

std::shared_ptr<ShapeModel> makeDrawingAttributes()
{
    auto shape = std::make_shared<ShapeModel>(KQFile::ModelID::random(ShapeModel::modelType()));
    shape->setStroke(OrvaneCore::StrokeStyle(OrvaneCore::Paint::defaultPaint(),
        OrvaneCore::StrokeStyle::defaultWidths(), OrvaneCore::StrokeCap::round, OrvaneCore::StrokeJoin::round,
        10, std::nullopt, KQCanvasCore::StrokeAlignment::center, std::nullopt, true));
    return shape;
}

} // namespace

// Members initialise in declaration order, so m_tools and m_presentation must stay declared after
// the engine, factory and preferences they are given. The context factory gets no default here and
// is dereferenced at once, so the caller has to supply one.
OrvaneViewModel::OrvaneViewModel(
    CreationToken, std::shared_ptr<OrvaneCore::OrvaneModelController> controller, Services services)
    : m_engine(services.engine ? std::move(services.engine) : std::make_shared<PresentingEngine>())
    , m_controller(std::move(controller))
    , m_contextFactory(std::move(services.contextFactory))
    , m_preferences(services.preferences
              ? std::move(services.preferences)
              : std::make_shared<StoredCanvasPreferences>(platform::UserDefaults::standard()))
    , m_drawingAttributes(makeDrawingAttributes())
    , m_tools(*m_engine, *m_contextFactory)
    , m_presentation(*this, *m_engine, *m_preferences)
{
    m_engine->setMeasurementHoverModifier(KQCanvasCore::EventModifiers::option);
}

OrvaneViewModel::~OrvaneViewModel() = default;

// Kept out of the constructor because weak_from_this() yields an empty pointer until a shared_ptr
// owns the object.
void OrvaneViewModel::wire()
{
    m_engine->setEventContextFactory(m_contextFactory);
    std::weak_ptr<OrvaneViewModel> weakSelf = weak_from_this();
    // The callback holds the view model weakly: a strong pointer would form a cycle, since the
    // view model owns the engine whose signal stores the callback.
    m_cancellables.push_back(
        m_engine->didChange().connect([weakSelf](const KQCanvasCore::LayoutContext& context) {
            if (auto self = weakSelf.lock())
                self->engineDidChange(context);
        }));
}

void OrvaneViewModel::applyCanvasPreferences()
{
    const CanvasPreferenceValues values = m_preferences->canvasPreferences();
    const double spacing = values.gridLineSpacing();
    m_engine->snapping().setGrid(KQCanvasCore::GridSnap(platform::Size {spacing, spacing}, platform::Point {},
        KQCanvasCore::GridSnap::OverridePolicy::hardQuantize));
    // Grid and nudge steps are both set before notifyChange(), so whatever reacts to it reads the
    // new values.
    m_contextFactory->nudgeStep = values.arrowKeyIncrement;
    m_contextFactory->nudgeShiftStep = values.arrowKeyShiftIncrement;
    m_engine->snapping().setSnapGeometryGeneration(m_engine->snapping().snapGeometryGeneration() + 1);
    m_engine->notifyChange(KQCanvasCore::LayoutContext::empty);
}

// Active alternate, variant and layer.

std::shared_ptr<AlternateModel> OrvaneViewModel::activeAlternate() const
{
    if (m_activeAlternateID) {
        for (const auto& alternate : m_controller->alternates()->all()) {
            if (alternate->id() == *m_activeAlternateID)
                return alternate;
        }
    }
    // The stale identifier is not cleared, so an alternate that returns under the same identifier
    // becomes the active one again.
    if (const auto primary = primaryVariant())
        return primary->primaryAlternate();
    return nullptr;
}

std::shared_ptr<VariantModel> OrvaneViewModel::activeVariant() const
{
    const auto alternate = activeAlternate();
    return alternate ? alternate->parentVariant() : nullptr;
}

std::shared_ptr<VariantModel> OrvaneViewModel::primaryVariant() const
{
    const auto variants = m_controller->variants()->all();
    for (const auto& variant : variants) {
        if (variant->role() == OrvaneCore::VariantRole::primary)
            return variant;
    }
    return variants.empty() ? nullptr : variants.front();
}

std::shared_ptr<LayerModel> OrvaneViewModel::preferredLayer(const AlternateModel& alternate)
{
    const auto layers = alternate.orderedLayers();
    for (const auto& layer : layers) {
        // With layers A locked, B hidden and C neither, C is chosen; if all three were locked, A
        // would be, so callers can receive a locked or hidden layer.
        if (!layer->isLocked() && layer->isVisible())
            return layer;
    }
    return layers.empty() ? nullptr : layers.front();
}

std::shared_ptr<LayerModel> OrvaneViewModel::activeLayer() const
{
    if (m_activeLayerID) {
        // The layer is not checked against the active alternate, so code that changes one
        // identifier must keep the other in step, as setActiveAlternate() does.
        if (auto layer = m_controller->layers()->objectWithID(*m_activeLayerID))
            return layer;
    }
    const auto alternate = activeAlternate();
    return alternate ? preferredLayer(*alternate) : nullptr;
}

void OrvaneViewModel::setActiveAlternate(const std::shared_ptr<AlternateModel>& alternate)
{
    // The canvas counts, not the fallback: once the shown alternate is deleted activeAlternate()
    // already answers the primary's, whose layers the canvas does not hold yet.
    if (!alternate || (activeAlternate() == alternate && m_shownAlternateID == alternate->id()))
        return;
    // rebuild() carries over the selection and the path being edited, so both are dropped first,
    // while activeAlternate() still goes by the old identifier.
    m_engine->scopes().exitAllEditingScopes();
    m_engine->selection().select(KQCanvasCore::LayoutItems {}, false);
    m_activeAlternateID = alternate->id();
    const auto layer = preferredLayer(*alternate);
    // An alternate without layers clears the identifier; otherwise activeLayer() could still find
    // the previous alternate's layer.
    m_activeLayerID = layer ? std::optional(layer->id()) : std::nullopt;
    rebuild();
    // Sent after the rebuild, so listeners meet a canvas built for the new alternate. Both signals
    // go out even when the new alternate belongs to the same variant.
    m_activeVariantDidChange.send();
    m_activeLayerDidChange.send();
}

void OrvaneViewModel::setActiveVariant(const VariantModel& variant)
{
    // A variant without a primary alternate leaves the active state unchanged.
    if (auto alternate = variant.primaryAlternate())
        setActiveAlternate(alternate);
}

void OrvaneViewModel::raiseWarnings(const std::vector<std::string>& warnings)
{
    if (warnings.empty())
        return;
    std::vector<OrvaneWarning> rows;
    rows.reserve(warnings.size());
    // Two texts make one announcement with two rows, in the order given.
    for (const auto& text : warnings)
        rows.push_back({text, {}});
    m_warningsRaised.send(rows);
}

} // namespace OrvaneAppKit
