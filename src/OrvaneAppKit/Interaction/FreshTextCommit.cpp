/*
 * Recognises an uncommitted text by its item type, its fresh mark and the clone it owns, then
 * either inserts that clone as a document shape or discards it. The commit applies the check
 * itself, so callers may pass a null or unrelated item.
 */
#include "OrvaneAppKit/Interaction/FreshTextCommit.h"

#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/ViewModel/ActiveLayer.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

namespace OrvaneAppKit {

bool isFreshText(const KQCanvasCore::LayoutItem& item)
{
    const auto* text = dynamic_cast<const OrvaneTextItem*>(&item);
    return text && text->isFreshCreation() && text->ownedClone();
}

std::optional<KQFile::ModelID> commitFreshText(
    OrvaneViewModel& viewModel, const KQCanvasCore::LayoutItemRef& item)
{
    if (!item || !isFreshText(*item))
        return std::nullopt;
    auto text = std::static_pointer_cast<OrvaneTextItem>(item);
    auto& engine = *viewModel.engine();
    const auto model = text->ownedClone();
    if (text->length() == 0) {
        engine.remove({item});
        return std::nullopt;
    }
    // The typed text and the parent layer go into the model before the insert, so the document
    // receives a complete object.
    text->writeBack(engine);
    model->setParentLayerID(ActiveLayer(viewModel).ensureActiveLayer()->id());
    engine.remove({item});
    viewModel.controller()->shapes()->insert(model, KQFile::IsNew::yes);
    return model->id();
}

} // namespace OrvaneAppKit
