#include "KQCanvasCore/Layout/ElementTransformHost.h"
#include "KQCanvasCore/Layout/EngineSelection.h"
#include "KQCanvasCore/Layout/ScopeStack.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore {

using platform::Point;
using platform::Rect;

namespace {

UUIDSet idsOf(const LayoutItems& items)
{
    UUIDSet ids;
    for (const LayoutItemRef& item : items)
        ids.insert(item->id());
    return ids;
}

} // namespace

double EngineSelection::selectionBoxRotation() const
{
    const std::pair<std::uint64_t, std::uint64_t> now {m_stateSerial, m_host.heldItemsGeneration()};
    if (m_aggregateBoxIDsCheckedFor == now)
        return m_aggregateBoxRotation;
    UUIDSet current = idsOf(selectedItemList());
    if (current != m_aggregateBoxSelectionIDs) {
        m_aggregateBoxRotation = 0;
        m_aggregateBoxSelectionIDs = std::move(current);
    }
    m_aggregateBoxIDsCheckedFor = now;
    return m_aggregateBoxRotation;
}

void EngineSelection::setSelectionBoxRotation(double angle)
{
    m_aggregateBoxRotation = angle;
    m_aggregateBoxSelectionIDs = idsOf(selectedItemList());
    m_aggregateBoxIDsCheckedFor.emplace(m_stateSerial, m_host.heldItemsGeneration());
}

std::optional<OrientedBox> EngineSelection::selectionOrientedBox() const
{
    const LayoutItems& items = selectedItemList();
    if (items.size() < 2)
        return std::nullopt;
    const double theta = selectionBoxRotation();
    const TranslationRecord& record = m_host.deliveredTranslations();
    // Only between the steps of a drag does the record tell where the items are: inside a step
    // they may have moved before the engine hears of it.
    const bool between = m_host.betweenMoveSteps();
    const bool kept = between && record.translates && m_translatedBox
        && m_translatedBox->stateSerial == m_stateSerial
        && m_translatedBox->itemsGeneration == m_host.heldItemsGeneration()
        && m_translatedBox->rotation == theta && m_translatedBox->record.epoch == record.epoch;
    if (kept && !m_translatedBox->carried)
        return workOutSelectionOrientedBox(theta);
    if (kept) {
        OrientedBox box = m_translatedBox->box;
        box.center.x += record.offset.x - m_translatedBox->record.offset.x;
        box.center.y += record.offset.y - m_translatedBox->record.offset.y;
        return box;
    }
    m_translatedBox.reset();
    const OrientedBox box = workOutSelectionOrientedBox(theta);
    if (!between || !record.translates)
        return box;
    // The steps of the epoch carry the box along only when they translate every selected item.
    std::size_t translated = 0;
    for (const platform::UUID& id : m_host.translatedIDs())
        translated += m_state.contains(SelectionID::item(id)) ? 1 : 0;
    m_translatedBox = TranslatedBox {
        m_stateSerial, m_host.heldItemsGeneration(), theta, record, box, translated == items.size()};
    return box;
}

OrientedBox EngineSelection::workOutSelectionOrientedBox(double theta) const
{
    const LayoutItems& items = selectedItemList();
    const Rect all = m_host.canvasBoundingBox(items);
    const Point c {all.midX(), all.midY()};
    if (theta == 0)
        return OrientedBox {c, all.size, 0};

    const double cosine = std::cos(theta);
    const double sine = std::sin(theta);
    const Rect turnedUnion = m_host.turnedCanvasBoundingBox(items, c, cosine, sine);
    const Point m {turnedUnion.midX() - c.x, turnedUnion.midY() - c.y};
    const Point centre {c.x + m.x * cosine - m.y * sine, c.y + m.x * sine + m.y * cosine};
    return OrientedBox {centre, {turnedUnion.width(), turnedUnion.height()}, theta};
}

std::optional<Rect> EngineSelection::elementTransformBounds() const
{
    if (m_scopes.entered().empty())
        return std::nullopt;
    const auto* scope = dynamic_cast<const ElementsEditingScope*>(m_scopes.entered().back().get());
    if (!scope)
        return std::nullopt;
    const auto* host = dynamic_cast<const ElementTransformHost*>(scope->host().get());
    if (!host)
        return std::nullopt;
    const std::vector<platform::UUID> elements = selectedElementIDs(*scope->host());
    if (elements.empty())
        return std::nullopt;
    return m_host.transformableElementBounds(*host, elements);
}

std::optional<OrientedBox> EngineSelection::elementTransformBox() const
{
    const std::optional<Rect> bounds = elementTransformBounds();
    if (!bounds)
        return std::nullopt;
    const double outset = m_elementTransformBoxOutset / std::max(m_host.canvasViewScale(), 0.0001);
    const Rect grown = Rect::make(bounds->minX() - outset, bounds->minY() - outset,
        bounds->width() + 2 * outset, bounds->height() + 2 * outset);
    return OrientedBox {{grown.midX(), grown.midY()}, grown.size, 0};
}

std::optional<OrientedBox> EngineSelection::activeTransformBox() const
{
    if (std::optional<OrientedBox> box = selectionOrientedBox())
        return box;
    return elementTransformBox();
}

std::optional<Rect> EngineSelection::selectionTransformBox() const
{
    const std::optional<OrientedBox> box = activeTransformBox();
    if (!box)
        return std::nullopt;
    return box->axisAlignedBounds();
}

std::vector<std::shared_ptr<HandleProvider>> EngineSelection::itemsWithVisibleHandles() const
{
    std::vector<std::shared_ptr<HandleProvider>> result;
    const bool shown = m_host.selectionHandlesShown();
    const LayoutItems& selected = selectedItemList();
    if (shown && selected.size() < 2) {
        UUIDSet entered;
        for (const EditingScopeRef& scope : m_scopes.entered()) {
            if (const LayoutItemRef item = scope->scopeItem())
                entered.insert(item->id());
        }
        for (const LayoutItemRef& item : selected) {
            auto provider = std::dynamic_pointer_cast<HandleProvider>(item);
            if (provider && !entered.contains(item->id()))
                result.push_back(std::move(provider));
        }
    }
    if (!m_scopes.entered().empty()) {
        if (const auto* scope = dynamic_cast<const ElementsEditingScope*>(m_scopes.entered().back().get())) {
            auto provider = std::dynamic_pointer_cast<HandleProvider>(scope->host());
            const LayoutItemRef hostItem = scope->scopeItem();
            const bool listed = std::any_of(result.begin(), result.end(), [&](const auto& listedProvider) {
                const auto* item = dynamic_cast<const LayoutItem*>(listedProvider.get());
                return item && hostItem && item->id() == hostItem->id();
            });
            if (provider && !listed)
                result.push_back(std::move(provider));
        }
    }
    return result;
}

} // namespace KQCanvasCore
