// The two commands that change a whole paint style at once, used by the bare keys Shift-X and D
// and the paint wells: swapping fill and stroke, and going back to the default paints. Both act on
// the selected shapes (or the shape being edited in place), and on the drawing attributes when
// nothing is selected, as one undoable step of their own name.
#pragma once

#include <memory>
#include <vector>

namespace OrvaneCore {
class ShapeModel;
}

namespace OrvaneAppKit {

class OrvaneViewModel;

class WholeStylePaintCommands {
public:
    static constexpr const char* swapActionName = "Swap Fill and Stroke";
    static constexpr const char* resetActionName = "Reset to Default Paints";

    explicit WholeStylePaintCommands(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // The drawing attributes alone when nothing is selected, edited or typed into; otherwise the
    // selected plain shapes in selection order (text never), or the shape being edited in place.
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> strokeTargets() const;

    // Lines and waves keep their paints: they have no fill to trade.
    void swapFillAndStroke();
    // No fill and a fresh default stroke; with nothing to change, not even an undo step.
    void resetToDefaultPaints();

private:
    void edit(const std::vector<std::shared_ptr<OrvaneCore::ShapeModel>>& targets,
        void (*change)(OrvaneCore::ShapeModel&));

    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
