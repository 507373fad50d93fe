/*
 * Builds clip masks out of selected canvas items, takes them apart again, and moves the editor
 * into their mask and content slots. The two structural commands edit the document inside one
 * change group, then close it, set the selection, send the model change and name the undo step, in
 * that order. The slot commands find a clip item, enter the editing scope of one of its slots and
 * then refresh the render modes. Nothing is cached between calls: selection, scopes and items are
 * read afresh through the view model.
 */
#include "OrvaneAppKit/StructureCommands/ClipMaskCommands.h"

#include "KQCanvasCore/Layout/BaseClippingContainerItem.h"
#include "KQCanvasCore/Layout/ExactItemType.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "OrvaneAppKit/CanvasItems/GroupableItem.h"
#include "OrvaneAppKit/StructureCommands/ColourOverrideRecord.h"
#include "OrvaneAppKit/Sync/ClipRenderModes.h"
#include "OrvaneAppKit/ViewModel/ActiveLayer.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <algorithm>
#include <typeinfo>

namespace OrvaneAppKit {

using KQCanvasCore::ClipRole;
using OrvaneCore::ClipMaskModel;

namespace {

// Matches the exact class, so an item of a class derived from OrvaneClipMaskItem is left out. The
// selection order is kept, and focusClipSlot takes the first entry.
std::vector<std::shared_ptr<OrvaneClipMaskItem>> selectedClipItems(
    const KQCanvasCore::BaseLayoutEngine& engine)
{
    std::vector<std::shared_ptr<OrvaneClipMaskItem>> clips;
    for (const auto& item : engine.selection().selectedItems()) {
        if (isExactly<OrvaneClipMaskItem>(*item))
            clips.push_back(std::static_pointer_cast<OrvaneClipMaskItem>(item));
    }
    return clips;
}

} // namespace

const KQCanvasCore::ShapeStyle& ClipMaskCommands::maskEditingStyle()
{
    return ClipRenderModes::maskEditingStyle();
}

const KQCanvasCore::ShapeStyle& ClipMaskCommands::maskOutlineStyle()
{
    return ClipRenderModes::maskOutlineStyle();
}

// Both callers depend on the front position: canMakeClippingMask asks items.front() for a path,
// and makeClippingMask gives index 0 the mask role. Items that are not a GroupableItem are dropped
// by the cast.
KQCanvasCore::LayoutItems ClipMaskCommands::clippableSelection() const
{
    KQCanvasCore::LayoutItems items;
    for (const auto& item : m_viewModel.engine()->selection().selectedItems()) {
        const auto* member = dynamic_cast<const GroupableItem*>(item.get());
        if (member && !member->groupModel() && !member->clipMaskModel())
            items.push_back(item);
    }
    std::stable_sort(
        items.begin(), items.end(), [](const auto& a, const auto& b) { return a->zIndex() > b->zIndex(); });
    return items;
}

// Needs one item for the mask and at least one for the content. Only the topmost item must yield a
// union path, so a selection whose front item has none is refused even if the items behind it have
// one.
bool ClipMaskCommands::canMakeClippingMask() const
{
    const auto items = clippableSelection();
    return items.size() >= 2 && m_viewModel.engine()->canvasUnionPath(*items.front()).has_value();
}

void ClipMaskCommands::makeClippingMask()
{
    if (!canMakeClippingMask())
        return;
    const auto items = clippableSelection();
    // The clip goes into the layer of the topmost item that reports one, which decides the case
    // when the selection spans several layers. The active layer is just the fallback.
    std::shared_ptr<OrvaneCore::LayerModel> layer;
    for (const auto& item : items) {
        if ((layer = dynamic_cast<const GroupableItem&>(*item).parentLayerModel()))
            break;
    }
    if (!layer)
        layer = ActiveLayer(m_viewModel).ensureActiveLayer();
    if (!layer)
        return;
    auto& controller = *m_viewModel.controller();
    auto changeGroup = controller.openChangeGroup();
    // The clip takes the highest z-index among its members: 3, 7 and 5 give 7. The start value
    // makes 0 the lowest possible result.
    std::int64_t zOrder = 0;
    for (const auto& item : items)
        zOrder = std::max(zOrder, item->zIndex());
    const auto clip = controller.clipMasks()->newObject(std::nullopt, [&](ClipMaskModel& made) {
        made.setParentLayerID(layer->id());
        made.setZOrder(zOrder);
        // Zero offset and unit scale, so the new clip adds no shift or scaling of its own to the
        // members.
        made.setOffset({0, 0});
        made.setScale({1, 1});
    });
    for (std::size_t index = 0; index < items.size(); ++index) {
        // The record reads overrides from the containers the item is in now, so it has to come
        // before setClipMembership, and the seeding after it. Taken after the move, it would list
        // the new overrides as old ones and nothing would be seeded.
        const auto record = ColourOverrideRecord::colourOverriddenShapes(*items[index]);
        dynamic_cast<GroupableItem&>(*items[index])
            .setClipMembership(clip, index == 0 ? ClipRole::mask : ClipRole::content);
        record.seedNewColourOverrides(m_viewModel);
    }
    changeGroup.close();
    if (const auto clipItem = m_viewModel.items().clipItemsByID()[clip->id()])
        m_viewModel.engine()->selection().select({clipItem}, false);
    m_viewModel.modelDidChange().send();
    nameUndoStep(controller, "Make Clipping Mask");
}

bool ClipMaskCommands::canReleaseClippingMask() const
{
    return !selectedClipItems(*m_viewModel.engine()).empty();
}

// Each clip hands over its content slot, then its mask slot, and is then deleted. The ids of the
// freed members are gathered across all clips, so one selection at the end covers them together.
void ClipMaskCommands::releaseSelectedClippingMasks()
{
    auto& engine = *m_viewModel.engine();
    const auto clips = selectedClipItems(engine);
    if (clips.empty())
        return;
    auto& controller = *m_viewModel.controller();
    auto changeGroup = controller.openChangeGroup();
    std::unordered_set<KQFile::ModelID> released;
    for (const auto& clipItem : clips) {
        const auto clip = clipItem->model();
        if (!clip)
            continue;
        // Transform, layer and group are read up front, while the clip still exists, and serve
        // both slots.
        const auto transform = engine.contentTransform(*clipItem);
        const auto layer = clip->parentLayer();
        const auto group = clip->parentGroup();
        auto releaseSlot = [&](const platform::UUID& slotID, bool mask) {
            for (const auto& child : engine.children(slotID)) {
                auto* member = dynamic_cast<GroupableItem*>(child.get());
                if (!member)
                    continue;
                // The clip's transform is folded into the child before it leaves, because its next
                // container does not apply it. Without this, a member of a clip shifted by 10
                // would jump back by 10.
                if (auto* baking = dynamic_cast<KQCanvasCore::GroupableItem*>(child.get()))
                    baking->bakeContainerTransform(transform);
                const auto record = ColourOverrideRecord::colourOverriddenShapes(*child);
                member->reparentModel(group, layer);
                record.seedNewColourOverrides(m_viewModel);
                const auto model = backingModel(*child);
                // Content shapes without paint stay as they are. In the mask slot both fill and
                // stroke must be empty, so a mask with only a stroke keeps its look.
                if (mask && isExactly<ShapeItem>(*child)) {
                    // A mask shape only shapes the clip; out of it, it would draw nothing at all.
                    if (const auto shape = std::dynamic_pointer_cast<OrvaneCore::ShapeModel>(model);
                        shape && shape->fill().isNoneEverywhere() && shape->stroke().paint.isNoneEverywhere())
                        shape->setFill(OrvaneCore::Paint::defaultPaint());
                }
                if (model)
                    released.insert(model->id());
            }
        };
        releaseSlot(clipItem->contentSlotID(), false);
        releaseSlot(clipItem->maskSlotID(), true);
        controller.clipMasks()->deleteObject(clip);
    }
    changeGroup.close();
    m_viewModel.selectItems(released);
    m_viewModel.modelDidChange().send();
    nameUndoStep(controller, "Release Clipping Mask");
}

bool ClipMaskCommands::canEditClipSlot() const
{
    return canReleaseClippingMask() || m_viewModel.currentClipSlotScope().has_value();
}

void ClipMaskCommands::enterSlot(const platform::UUID& slotID)
{
    for (const auto& slot : m_viewModel.items().clipSlotItems()) {
        if (slot->id() == slotID) {
            m_viewModel.engine()->scopes().enterEditingScope(slot);
            break;
        }
    }
}

void ClipMaskCommands::enterClipContentScope(const OrvaneClipMaskItem& clip)
{
    m_viewModel.engine()->selection().deselectAll();
    enterSlot(clip.contentSlotID());
    syncClipRenderModes();
}

void ClipMaskCommands::focusClipSlot(ClipRole role)
{
    auto& engine = *m_viewModel.engine();
    const auto selected = selectedClipItems(engine);
    std::shared_ptr<OrvaneClipMaskItem> clip = selected.empty() ? nullptr : selected.front();
    if (!clip) {
        // Has to happen before the loop below, which ends the very scope this lookup reads. A
        // selected clip takes precedence over the one being edited.
        if (const auto scope = m_viewModel.currentClipSlotScope())
            clip = m_viewModel.items().clipItemsByID()[scope->clipID];
    }
    if (!clip)
        return;
    // Leaves nested scopes one at a time, and an active element host too, so the slot is entered
    // from the top level.
    while (engine.scopes().currentEditingScope() || engine.selection().activeElementHost())
        engine.scopes().exitScope();
    engine.selection().deselectAll();
    enterSlot(role == ClipRole::content ? clip->contentSlotID() : clip->maskSlotID());
    syncClipRenderModes();
}

std::optional<std::pair<std::shared_ptr<OrvaneClipMaskItem>, ClipRole>>
ClipMaskCommands::activeClipSlot() const
{
    const auto scope = m_viewModel.currentClipSlotScope();
    if (!scope)
        return std::nullopt;
    auto clip = m_viewModel.items().clipItemsByID()[scope->clipID];
    if (!clip)
        return std::nullopt;
    return std::pair {std::move(clip), scope->isMask ? ClipRole::mask : ClipRole::content};
}

void ClipMaskCommands::updateClipRenderModes()
{
    ClipRenderModes::update(m_viewModel);
}

// The notification follows the update, so whoever reacts to it sees the new modes.
// updateClipRenderModes alone sends none.
void ClipMaskCommands::syncClipRenderModes()
{
    updateClipRenderModes();
    m_viewModel.engine()->notifyChange(KQCanvasCore::LayoutContext::empty);
}

// Canvas layers are matched to document layers by UUID. One that does not isolate compositing, or
// whose document layer has no composite paint, keeps its present opacity.
void ClipMaskCommands::updateCompositeLayerOpacities()
{
    const auto& engine = *m_viewModel.engine();
    const auto presentation = engine.resolvedPresentation();
    for (const auto& canvasLayer : engine.layers()) {
        if (!canvasLayer->isolatesCompositing())
            continue;
        std::optional<OrvaneCore::Paint> paint;
        for (const auto& layer : m_viewModel.controller()->layers()->all()) {
            if (layer->id().uuid == canvasLayer->id()) {
                paint = layer->compositePaint();
                break;
            }
        }
        if (!paint)
            continue;
        // A display colour with alpha 0.4 gives opacity 0.4. An erasing paint, or one without a
        // display colour, leaves the layer fully opaque.
        double opacity = 1.0;
        if (!paint->isErase(presentation.renderMode)) {
            if (const auto colour = paint->displayColour(presentation))
                opacity = colour->alpha;
        }
        canvasLayer->setOpacity(opacity);
    }
}

} // namespace OrvaneAppKit
