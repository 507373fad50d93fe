/*
 * Recovers the editor's engine from a base engine reference by a checked downcast, in a const and
 * a mutable form that share one way of stopping when the cast fails.
 */
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"

#include "platform/foundation/ProgrammerError.h"

namespace OrvaneAppKit {

namespace {

// Being noreturn, it lets both callers end without a return value.
[[noreturn]] void stopForForeignEngine()
{
    platform::programmerError(
        "OrvaneAppKit", "An editor canvas item was handed an engine that is not the editor's engine.");
}

} // namespace

const PresentingEngine& PresentingEngine::of(const KQCanvasCore::BaseLayoutEngine& engine)
{
    if (const auto* presenting = dynamic_cast<const PresentingEngine*>(&engine))
        return *presenting;
    stopForForeignEngine();
}

PresentingEngine& PresentingEngine::of(KQCanvasCore::BaseLayoutEngine& engine)
{
    if (auto* presenting = dynamic_cast<PresentingEngine*>(&engine))
        return *presenting;
    stopForForeignEngine();
}

} // namespace OrvaneAppKit
