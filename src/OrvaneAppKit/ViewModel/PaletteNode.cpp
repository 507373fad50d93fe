/*
 * Takes the slot's identifier from m_clip, not from the moved-from parameter; the class declares
 * m_clip before m_id.
 */
#include "OrvaneAppKit/ViewModel/PaletteNode.h"

namespace OrvaneAppKit {

ClipSlotPaletteNode::ClipSlotPaletteNode(
    std::shared_ptr<OrvaneCore::ClipMaskModel> clip, KQCanvasCore::ClipRole role)
    : m_clip(std::move(clip))
    , m_role(role)
    , m_id {OrvaneCore::ClipMaskModel::modelType(),
          role == KQCanvasCore::ClipRole::mask ? m_clip->maskSlotID() : m_clip->contentSlotID()}
{
}

} // namespace OrvaneAppKit
