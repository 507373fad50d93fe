/*
 * Mirrors the guides of the active alternate as canvas items and turns drags on the canvas back
 * into guide edits. A change of the alternates replaces the whole set of items, while a change of
 * the presentation only slides the ones that exist. Edits travel the other way: the guide list is
 * copied, changed and set again inside one change group. The map from guide id to item is the
 * state these paths share; a line being dragged out of a ruler is held apart from it and has no
 * guide id.
 */
#include "OrvaneAppKit/Sync/GuideItems.h"

#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GuideLine.h"

namespace OrvaneAppKit {

using KQCanvasCore::GuideItem;
using OrvaneCore::GuideLine;

namespace {

GuideItem::Orientation orientationOf(GuideLine::Axis axis)
{
    return axis == GuideLine::Axis::horizontal ? GuideItem::Orientation::horizontal
                                               : GuideItem::Orientation::vertical;
}

} // namespace

GuideItems::GuideItems(OrvaneViewModel& viewModel)
    : m_viewModel(viewModel)
{
    // Both callbacks capture this, so they must not fire once the object is gone. The list of
    // observers is the last member declared and is therefore destroyed before the map the
    // callbacks touch.
    m_observers.push_back(m_viewModel.controller()->alternates()->changePublisher().subscribe(
        [this](const KQFile::ModelCollectionChange<OrvaneCore::AlternateModel>&) {
            // A change published while the view model is mutating leaves the items as they are;
            // they catch up at the next call of syncGuideItems.
            if (!m_viewModel.isMutating())
                syncGuideItems();
        }));
    m_observers.push_back(
        m_viewModel.presentation().presentationDidChange().connect([this] { refreshGuideItemPositions(); }));
}

void GuideItems::move(OrvaneCore::Weighted<double>& value, bool linked, OrvaneCore::Weight weight, double to)
{
    if (linked) {
        // The distance is taken before the update, which overwrites the value it is measured from.
        // With 100 at this weight, 140 at another and a target of 130, the distance is 30 and the
        // values become 130 and 170.
        const double distance = to - value[weight];
        value.update(OrvaneCore::AffectedWeights::everyWeight(), [&](double old) { return old + distance; });
    } else {
        value.set(to, OrvaneCore::AffectedWeights::only(weight));
    }
}

std::shared_ptr<OrvaneGuideItem> GuideItems::makeItem(
    std::optional<platform::UUID> guideID, GuideItem::Orientation orientation, double lineValue) const
{
    const auto& engine = m_viewModel.engine();
    auto item = std::make_shared<OrvaneGuideItem>(
        orientation, lineValue, engine->canvasBounds(), engine->defaultLayer()->id(), guideID);
    item->setZIndex(guideZIndex);
    return item;
}

void GuideItems::syncGuideItems()
{
    const auto& engine = m_viewModel.engine();
    // The old items are all replaced instead of compared, so deleted guides and changed axes need
    // no case of their own. A pointer taken earlier from guideItemsByID is no longer on the canvas
    // after this.
    if (!m_items.empty()) {
        KQCanvasCore::LayoutItems doomed;
        for (const auto& [id, item] : m_items)
            doomed.push_back(item);
        engine->remove(doomed);
        m_items.clear();
    }
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate)
        return;
    const auto weight = m_viewModel.presentation().presentation().weight;
    for (const auto& guide : alternate->customGuides()) {
        auto item = makeItem(guide.id, orientationOf(guide.axis), guide.position(weight));
        m_items[guide.id] = item;
        engine->add({item});
    }
    const auto& selected = m_viewModel.presentation().selectedGuide();
    // Runs after the map is filled, because a missing entry is what shows that the selected guide
    // is gone. Other kinds of selection have no entry here and are left alone.
    if (selected && selected->kind == CanvasPresentation::GuideSelection::Kind::userGuide
        && !m_items.contains(selected->guide))
        m_viewModel.presentation().selectGuide(std::nullopt);
    // The items are new, so the mark of the selected guide has to be set on them again.
    refreshGuideHighlights();
}

void GuideItems::refreshGuideItemPositions()
{
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate)
        return;
    const auto weight = m_viewModel.presentation().presentation().weight;
    for (const auto& guide : alternate->customGuides()) {
        // A guide without an item is passed over; creating items is left to syncGuideItems.
        if (const auto found = m_items.find(guide.id); found != m_items.end())
            found->second->setLineValue(guide.position(weight));
    }
    KQCanvasCore::LayoutItems all;
    for (const auto& [id, item] : m_items)
        all.push_back(item);
    if (!all.empty())
        m_viewModel.engine()->modified(all);
}

void GuideItems::refreshGuideHighlights()
{
    const auto& selected = m_viewModel.presentation().selectedGuide();
    // With nothing selected the comparison is false for each item, which clears the old mark.
    for (const auto& [id, item] : m_items)
        item->setSelectedGuide(selected == CanvasPresentation::GuideSelection::userGuide(id));
}

void GuideItems::commitGuideItemMove(const OrvaneGuideItem& item)
{
    const auto alternate = m_viewModel.activeAlternate();
    if (!item.guideID() || !alternate)
        return;
    const auto weight = m_viewModel.presentation().presentation().weight;
    const double value = item.lineValue();
    m_viewModel.controller()->performChangeGroup([&] {
        // If the guide was deleted during the drag, the loop finds no match and the list is set
        // back with its values unchanged.
        auto guides = alternate->customGuides();
        for (auto& guide : guides) {
            if (guide.id == *item.guideID()) {
                move(guide.positions, guide.weightsLinked, weight, value);
                break;
            }
        }
        alternate->setCustomGuides(guides);
    });
}

void GuideItems::handleRulerGuideDrag(
    GuideItem::Orientation orientation, platform::Point canvasPoint, RulerGuidePhase phase)
{
    const auto& engine = m_viewModel.engine();
    // A horizontal line is placed by its y and a vertical one by its x: the point (40, 250) gives
    // 250 or 40.
    const double value = orientation == GuideItem::Orientation::horizontal ? canvasPoint.y : canvasPoint.x;
    switch (phase) {
    case RulerGuidePhase::began:
        m_dragging = makeItem(std::nullopt, orientation, value);
        engine->add({m_dragging});
        return;
    case RulerGuidePhase::moved:
        if (m_dragging) {
            m_dragging->setLineValue(value);
            engine->modified({m_dragging});
        }
        return;
    case RulerGuidePhase::ended: {
        if (!m_dragging)
            return;
        // The member is cleared before anything else happens, so each return below leaves no drag
        // behind and a late move finds nothing to shift.
        const auto dropped = std::exchange(m_dragging, nullptr);
        engine->remove({dropped});
        dropped->setLineValue(value);
        const auto alternate = m_viewModel.activeAlternate();
        // The temporary line is already off the canvas here, so a drop outside the visible part
        // leaves no trace.
        if (!alternate || !engine->visibleCanvasRect().contains(canvasPoint))
            return;
        const auto axis = orientation == GuideItem::Orientation::horizontal ? GuideLine::Axis::horizontal
                                                                            : GuideLine::Axis::vertical;
        m_viewModel.controller()->performChangeGroup([&] {
            auto guides = alternate->customGuides();
            // Only the model gets the new guide, under a fresh id. Its item comes from
            // syncGuideItems, not from the line that was dragged.
            guides.emplace_back(platform::UUID::random(), axis, value, true);
            alternate->setCustomGuides(guides);
        });
        return;
    }
    case RulerGuidePhase::cancelled:
        if (m_dragging)
            engine->remove({std::exchange(m_dragging, nullptr)});
        return;
    }
}

} // namespace OrvaneAppKit
