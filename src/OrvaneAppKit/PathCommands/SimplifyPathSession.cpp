/*
 * Turns a slider fraction into a thinned path, computed from the untouched start path on every
 * change, so moving the slider back brings nodes back.
 */
#include "OrvaneAppKit/PathCommands/SimplifyPathSession.h"

namespace OrvaneAppKit {

std::optional<KQCanvasPaths::PathGeometry> SimplifyPathSession::preview(double fraction)
{
    KQCanvasPaths::NodeIDSet removing = m_plan.nodesToRemoveFraction(fraction);
    if (removing == m_removed)
        return std::nullopt;
    m_removed = std::move(removing);
    m_previewed = KQCanvasPaths::PathSimplifier::simplified(m_original, m_removed);
    return m_previewed;
}

void SimplifyPathSession::rebase(std::shared_ptr<ShapeItem> host, KQCanvasPaths::PathGeometry original)
{
    m_host = std::move(host);
    m_original = std::move(original);
    // m_removed is kept, so the rebuilt item shows the same removals without another preview call.
    m_previewed = KQCanvasPaths::PathSimplifier::simplified(m_original, m_removed);
}

} // namespace OrvaneAppKit
