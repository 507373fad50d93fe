// One open simplify-path popover: the path the session started from, the ranked node removals of
// its shape across the three master weights and the nodes the slider removes now. Previews touch
// only the canvas item; the model changes once, when the session is applied.
#pragma once

#include "KQCanvasPaths/PathGeometry.h"
#include "KQCanvasPaths/PathSimplifier.h"

#include <memory>
#include <optional>

namespace OrvaneCore {
class ShapeModel;
}

namespace OrvaneAppKit {

class ShapeItem;

class SimplifyPathSession {
public:
    SimplifyPathSession(std::shared_ptr<ShapeItem> host, std::shared_ptr<OrvaneCore::ShapeModel> model,
        KQCanvasPaths::PathGeometry original, KQCanvasPaths::PathSimplifier::Plan plan, bool enteredScope)
        : m_host(std::move(host))
        , m_model(std::move(model))
        , m_original(std::move(original))
        , m_plan(std::move(plan))
        , m_enteredScope(enteredScope)
    {
    }

    const std::shared_ptr<ShapeItem>& host() const { return m_host; }
    const std::shared_ptr<OrvaneCore::ShapeModel>& model() const { return m_model; }
    const KQCanvasPaths::PathGeometry& original() const { return m_original; }
    const KQCanvasPaths::PathSimplifier::Plan& plan() const { return m_plan; }
    bool enteredScope() const { return m_enteredScope; }
    const KQCanvasPaths::NodeIDSet& removed() const { return m_removed; }
    const std::optional<KQCanvasPaths::PathGeometry>& previewed() const { return m_previewed; }

    int originalNodeCount() const { return static_cast<int>(m_original.nodeCount()); }
    // The path without that share of the planned removals; nothing when the same nodes are removed
    // already (nothing to redraw).
    std::optional<KQCanvasPaths::PathGeometry> preview(double fraction);
    // Follows an item the canvas rebuilt: its path becomes the start, with the same nodes removed.
    void rebase(std::shared_ptr<ShapeItem> host, KQCanvasPaths::PathGeometry original);

private:
    std::shared_ptr<ShapeItem> m_host;
    std::shared_ptr<OrvaneCore::ShapeModel> m_model;
    KQCanvasPaths::PathGeometry m_original;
    KQCanvasPaths::PathSimplifier::Plan m_plan;
    bool m_enteredScope = false;
    KQCanvasPaths::NodeIDSet m_removed;
    std::optional<KQCanvasPaths::PathGeometry> m_previewed;
};

} // namespace OrvaneAppKit
