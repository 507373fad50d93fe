/*
 * Fills three segmented controls from the segment tables and ties them to the view model's
 * presentation in both directions. select() carries the presentation to the controls; a user's
 * choice comes back through a control's action to its changed method and then to apply(), which
 * stores the altered presentation. Nothing here listens for changes made elsewhere, so select()
 * has to be called after them.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/PresentationControls.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"
#include "OrvaneAppKitWidgets/Controls/WindowIcons.h"
#include "OrvaneAppKitWidgets/DocumentWindow/PresentationSegments.h"

#include <QApplication>

namespace OrvaneAppKitWidgets {

namespace {

std::vector<SegmentedControl::Segment> segmentsOf(PresentationControl control)
{
    std::vector<SegmentedControl::Segment> made;
    for (const auto& segment : presentationSegments(control)) {
        made.push_back({WindowIcons::named(segment.imageName), {}, QString::fromStdString(segment.toolTip),
            QString::fromStdString(segment.accessibilityDescription)});
    }
    return made;
}

} // namespace

PresentationControls::PresentationControls(OrvaneViewModel& viewModel, KQCanvasAppKit::CanvasView& canvas)
    : m_viewModel(viewModel)
    , m_canvas(canvas)
{
    m_weight = new SegmentedControl;
    m_weight->setSegments(segmentsOf(PresentationControl::weight));
    m_mode = new SegmentedControl;
    m_mode->setSegments(segmentsOf(PresentationControl::renderMode));
    m_size = new SegmentedControl;
    m_size->setSegments(segmentsOf(PresentationControl::size));
    // The initial selection is made before the actions are attached, so it cannot reach apply().
    select();
    m_weight->action = [this] { weightChanged(); };
    m_mode->action = [this] { modeChanged(); };
    m_size->action = [this] { sizeChanged(); };
}

void PresentationControls::select()
{
    const auto& presentation = m_viewModel.presentation().presentation();
    m_weight->setSelectedSegment(selectedSegment(PresentationControl::weight, presentation));
    m_mode->setSelectedSegment(selectedSegment(PresentationControl::renderMode, presentation));
    m_size->setSelectedSegment(selectedSegment(PresentationControl::size, presentation));
}

void PresentationControls::apply(int control, int index)
{
    const auto which = static_cast<PresentationControl>(control);
    // An index outside the control's values yields no presentation, and the stored one then stays
    // as it is.
    if (auto chosen = presentationChoosing(which, index, m_viewModel.presentation().presentation()))
        m_viewModel.presentation().setPresentation(*chosen);
    // Of the three controls, only size asks the canvas for a repaint here.
    if (which == PresentationControl::size)
        m_canvas.update();
}

void PresentationControls::weightChanged()
{
    // A weight change rebuilds the canvas, which would drop the path the pen is drawing.
    if (m_viewModel.tools().penDrawingInProgress()) {
        // The control already shows the segment the user picked, so it is put back to the weight
        // still in force.
        m_weight->setSelectedSegment(
            selectedSegment(PresentationControl::weight, m_viewModel.presentation().presentation()));
        QApplication::beep();
        return;
    }
    apply(static_cast<int>(PresentationControl::weight), m_weight->selectedSegment());
}

void PresentationControls::modeChanged()
{
    apply(static_cast<int>(PresentationControl::renderMode), m_mode->selectedSegment());
}

void PresentationControls::sizeChanged()
{
    apply(static_cast<int>(PresentationControl::size), m_size->selectedSegment());
}

} // namespace OrvaneAppKitWidgets
