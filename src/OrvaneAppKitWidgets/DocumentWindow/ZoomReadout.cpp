/*
 * Fills the label, raises a flag and leaves a single-shot timer to take the readout away again.
 * Showing and hiding move no widget themselves: they call the owner's callback, which reads the
 * flag, so the flag must be set before the call.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/ZoomReadout.h"

#include "KQCanvasAppKit/CanvasScrollView.h"
#include "OrvaneAppKitWidgets/DocumentWindow/CanvasHUD.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ReadoutTexts.h"

namespace OrvaneAppKitWidgets {

ZoomReadout::ZoomReadout(const KQCanvasAppKit::CanvasScrollView& scrollView, std::function<void()> changed)
    : m_scrollView(scrollView)
    , m_changed(std::move(changed))
{
    m_dismissTimer.setSingleShot(true);
    QObject::connect(&m_dismissTimer, &QTimer::timeout, [this] { hide(); });
    m_display = new CanvasHUD;
    m_label = CanvasHUD::makeLabel({});
    m_label->setAlignment(Qt::AlignCenter);
    m_display->setContent(m_label);
}

void ZoomReadout::show(double magnification, bool live)
{
    if (!m_armed)
        return;
    m_label->setText(QString::fromStdString(
        ReadoutTexts::zoomPercent(magnification, m_scrollView.actualSizeMagnification())));
    m_shown = true;
    m_changed();
    m_dismissTimer.stop();
    // A new zoom starts the countdown again, so a run of zooms keeps the readout up until 3
    // seconds after the last live one, or 2 seconds after another.
    m_dismissTimer.start(live ? 3000 : 2000);
}

void ZoomReadout::hide()
{
    m_dismissTimer.stop();
    m_shown = false;
    m_changed();
}

} // namespace OrvaneAppKitWidgets
