/*
 * Runs a body with delivery suspended; a local guard puts back the earlier flag, so an inner call
 * leaves an outer suspension standing.
 */
#include "KQCanvasModelSync/ModelSyncCoordinator.h"

namespace KQCanvasModelSync {

void ModelSyncCoordinator::performBulk(const std::function<void()>& body)
{
    struct Restore {
        State& state;
        bool saved;
        ~Restore() { state.isSuspended = saved; }
    } restore {*m_state, m_state->isSuspended};
    m_state->isSuspended = true;
    body();
}

} // namespace KQCanvasModelSync
