// The view model's side of the simplify-path popover: which path can be simplified, starting a
// session (entering node editing when needed), following a canvas rebuild, and applying the
// removals at every master weight as one undo step or cancelling without touching the model.
#pragma once

#include "OrvaneAppKit/PathCommands/SimplifyPathSession.h"

#include <memory>

namespace OrvaneAppKit {

class OrvaneViewModel;

class SimplifyPathCommands {
public:
    explicit SimplifyPathCommands(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // One path shape, in node editing or alone among the selected shapes, neither locked nor
    // hidden, whose weights share one topology with something to remove.
    bool canSimplifyPath() const;
    std::shared_ptr<SimplifyPathSession> beginSimplifyPath();
    // Whether the session still matches the canvas, rebasing it onto a rebuilt item when it can.
    bool showSimplifyPreview(SimplifyPathSession& session);
    // Named "Simplify Path" when nodes were removed.
    void applySimplifyPath(SimplifyPathSession& session);
    void cancelSimplifyPath(SimplifyPathSession& session);

private:
    std::shared_ptr<ShapeItem> simplifyTarget() const;
    bool sessionMatchesCanvas(const SimplifyPathSession& session) const;
    void leaveEnteredScope(const SimplifyPathSession& session);

    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
