// The weight, render mode and size controls of the main toolbar: three segmented controls that
// show the document's presentation and change it. A weight is not changed while the pen draws,
// since the rebuilt canvas would drop the path being drawn.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

namespace KQCanvasAppKit {
class CanvasView;
}

namespace OrvaneAppKit {
class OrvaneViewModel;
}

namespace OrvaneAppKitWidgets {

class SegmentedControl;

class PresentationControls final {
public:
    // The controls go into the toolbar, which keeps them.
    PresentationControls(OrvaneViewModel& viewModel, KQCanvasAppKit::CanvasView& canvas);
    PresentationControls(const PresentationControls&) = delete;
    PresentationControls& operator=(const PresentationControls&) = delete;

    SegmentedControl& weight() const { return *m_weight; }
    SegmentedControl& mode() const { return *m_mode; }
    SegmentedControl& size() const { return *m_size; }

    // Selects the segments of the document's presentation.
    void select();
    void weightChanged();
    void modeChanged();
    void sizeChanged();

private:
    void apply(int control, int index);

    OrvaneViewModel& m_viewModel;
    KQCanvasAppKit::CanvasView& m_canvas;
    SegmentedControl* m_weight = nullptr;
    SegmentedControl* m_mode = nullptr;
    SegmentedControl* m_size = nullptr;
};

} // namespace OrvaneAppKitWidgets
