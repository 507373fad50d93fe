/*
 * Carries published slash changes over to canvas items. The constructor subscribes to the slashes
 * collection and hands each change to a binding, built on first use from callbacks that choose
 * which slashes get an item, make it, refresh it and find its parent. Changes that arrive while
 * the view model is mutating are skipped, not queued; around a full rebuild removeAll and
 * materialiseAll bring the items back in step.
 */
#include "OrvaneAppKit/Sync/SlashSync.h"

#include "KQCanvasModelSync/ModelSyncCoordinator.h"
#include "OrvaneAppKit/Sync/PlacedMembers.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <algorithm>

namespace OrvaneAppKit {

using KQCanvasModelSync::SyncParent;
using OrvaneCore::SlashModel;

namespace {

std::shared_ptr<SlashModel> shared(const SlashModel& model)
{
    // shared_from_this needs a model that a shared_ptr already owns; a const model yields a
    // pointer to const, so the constness is cast away for the item.
    return std::const_pointer_cast<SlashModel>(
        std::static_pointer_cast<const SlashModel>(model.shared_from_this()));
}

// The view model owns both the map and this sync; the binding shares the map without owning it.
std::shared_ptr<SlashSync::SlashItemMap> unowned(SlashSync::SlashItemMap& map)
{
    // The aliasing constructor with an empty owner deletes nothing and keeps nothing alive, so the
    // map must outlive the binding.
    return std::shared_ptr<SlashSync::SlashItemMap>(std::shared_ptr<void> {}, &map);
}

} // namespace

SlashSync::SlashSync(OrvaneViewModel& viewModel)
    : m_viewModel(viewModel)
{
    m_subscription = m_viewModel.controller()->slashes()->changePublisher().subscribe(
        [this](const KQFile::ModelCollectionChange<SlashModel>& change) {
            if (m_viewModel.isMutating())
                return;
            // The items are brought up to date first, so listeners of structureDidChange already
            // find them in step.
            binding().apply(change);
            if (KQCanvasModelSync::ModelSyncCoordinator::isStructuralChange(change))
                m_viewModel.structureDidChange().send();
        });
}

SlashSync::Binding& SlashSync::binding()
{
    if (!m_binding) {
        m_binding = Binding::make(
            m_viewModel.engine(), unowned(m_viewModel.items().slashItemsByID()),
            [this](const SlashModel& slash) {
                // This test comes first, so such a slash gets no item whatever its layer.
                if (const auto group = slash.parentGroup(); group && group->owningDefinitionInstance())
                    return false;
                const auto layer = slash.owningLayer();
                // A slash without a layer or alternate is shown whichever alternate is active;
                // with an alternate it needs an active one with the same ID.
                if (!layer || !layer->alternateID())
                    return true;
                const auto active = m_viewModel.activeAlternate();
                return active && *layer->alternateID() == active->id();
            },
            nullptr,
            [this](const SlashModel& slash) {
                auto item
                    = std::make_shared<SlashItem>(shared(slash), m_viewModel.engine()->defaultLayer()->id());
                setContent(*item);
                return item;
            },
            [this](
                SlashItem& item, const SlashModel&, const std::optional<std::string>&) { setContent(item); },
            [this](const SlashItem& item) { return placedSyncParent(item); });
    }
    return *m_binding;
}

void SlashSync::setContent(SlashItem& item) const
{
    const auto model = item.model();
    // An item whose model is gone keeps its last content.
    if (!model)
        return;
    item.setZIndex(model->zOrder());
    const auto layer = model->owningLayer();
    item.setContent(
        m_viewModel.presentation().presentation().weight, layer ? layer->compositePaint() : std::nullopt);
}

SyncParent SlashSync::placedSyncParent(const SlashItem& item) const
{
    return PlacedMembers::syncParentOf(m_viewModel, item.model());
}

void SlashSync::removeAll()
{
    PlacedMembers::removeAllItems(m_viewModel, m_viewModel.items().slashItemsByID());
}

void SlashSync::materialiseAll()
{
    for (const auto& slash : PlacedMembers::inActiveAlternate<SlashModel>(m_viewModel))
        binding().materialise(*slash);
}

} // namespace OrvaneAppKit
