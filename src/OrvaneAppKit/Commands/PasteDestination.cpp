/*
 * Settles the one parent link that an object about to be created gets, trying the edited group
 * first, then the edited clip slot, then the active layer. apply() itself edits just the field
 * dictionary, but its last resort, ensureActiveLayer(), can add a layer to the document and make
 * it active. canAddItems() is a separate question that changes nothing, and apply() does not ask
 * it.
 */
#include "OrvaneAppKit/Commands/PasteDestination.h"

#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

namespace OrvaneAppKit {

using KQFile::ModelType;
using KQFile::ObjectDictionary;
using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::ImageModel;
using OrvaneCore::LayerModel;
using OrvaneCore::ShapeModel;

bool PasteDestination::canAddItems() const
{
    const auto& engine = *m_viewModel.engine();
    if (const auto scope = engine.scopes().currentEditingScope())
        return !engine.isEffectivelyHidden(*scope);
    const auto layer = m_viewModel.activeLayer();
    // Having no active layer is no obstacle, since ensureActiveLayer() makes one in the active
    // alternate when an object is placed.
    return !layer || (!layer->isLocked() && layer->isVisible());
}

std::shared_ptr<LayerModel> PasteDestination::ensureActiveLayer()
{
    if (auto layer = m_viewModel.activeLayer())
        return layer;
    const auto alternate = m_viewModel.activeAlternate();
    if (!alternate)
        return nullptr;
    auto layer = m_viewModel.controller()->layers()->newObject(
        std::nullopt, [&](LayerModel& model) { model.setAlternateID(alternate->id()); });
    // Made active at once, so that the next root of the same paste lands on this layer too.
    m_viewModel.setActiveLayerID(layer->id());
    return layer;
}

void PasteDestination::apply(const ModelType& type, ObjectDictionary& fields)
{
    // The fields may still hold the links of the place the object was copied from; they go first,
    // so that one new link is the sole parent.
    for (const char* key : {"parentLayerID", "parentGroupID", "clipMaskID"})
        fields.erase(key);
    if (const auto scope
        = std::dynamic_pointer_cast<OrvaneGroupItem>(m_viewModel.engine()->scopes().currentEditingScope())) {
        if (const auto group = scope->model()) {
            fields["parentGroupID"] = group->id().stringValue();
            return;
        }
    }
    if (const auto slot = m_viewModel.currentClipSlotScope()) {
        if (const auto clip = m_viewModel.controller()->clipMasks()->objectWithID(slot->clipID)) {
            const bool canSitInSlot = type == ShapeModel::modelType() || type == GroupModel::modelType()
                || type == ClipMaskModel::modelType() || type == ImageModel::modelType();
            if (canSitInSlot) {
                fields["clipMaskID"] = clip->id().stringValue();
                // Role 0 is the mask slot and 1 the content slot, so a shape pasted while the mask
                // is edited gets 0.
                fields["clipRole"] = std::int64_t {slot->isMask ? 0 : 1};
                return;
            }
            // What cannot sit in a slot goes to the clip mask's layer, and without one to the
            // active layer: an object without any parent would show on every alternate.
            if (const auto layer = clip->owningLayer()) {
                fields["parentLayerID"] = layer->id().stringValue();
                return;
            }
        }
    }
    if (const auto layer = ensureActiveLayer())
        fields["parentLayerID"] = layer->id().stringValue();
}

} // namespace OrvaneAppKit
