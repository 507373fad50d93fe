/*
 * Gathers the active variant's compile warnings and the approximate-size notice into one list,
 * which decides whether the bubble shows, what its tip says and what a click hands on. The list is
 * not cached: refresh() and clicked() each build it anew from the view model and the monitor. The
 * bubble is therefore as current as the last refresh, while a click sees the present state.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/CompatibilityIndicator.h"

#include "OrvaneAppKit/CompileStore/CompatibilityMonitor.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/WindowIcons.h"
#include "OrvaneAppKitWidgets/DocumentWindow/CanvasHUD.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ReadoutTexts.h"
#include "OrvaneCore/Document/AlternateModel.h"

#include <QToolButton>

namespace OrvaneAppKitWidgets {

namespace {

constexpr int bubbleSize = 28;

} // namespace

CompatibilityIndicator::CompatibilityIndicator(OrvaneViewModel& viewModel, QWidget& pane, Services services)
    : m_viewModel(viewModel)
    , m_services(std::move(services))
{
    m_bubble = new CanvasHUD(&pane);
    m_bubble->setCornerRadius(14);
    m_bubble->setContentInset(0);
    m_button = new QToolButton;
    m_button->setAutoRaise(true);
    m_button->setIcon(WindowIcons::named("exclamationmark.triangle.fill"));
    m_button->setIconSize(QSize(16, 16));
    m_button->setAccessibleName(QStringLiteral("Export compatibility issues"));
    m_button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    QObject::connect(m_button, &QToolButton::clicked, [this] { clicked(); });
    m_bubble->setContent(m_button, CanvasHUD::ContentKind::control);
    m_bubble->setContentInset(0);
    m_bubble->setFixedSize(bubbleSize, bubbleSize);
    m_bubble->hide();
    if (m_services.compileHost)
        m_monitor = CompatibilityMonitor::create(m_services.compileHost);
}

std::vector<OrvaneWarning> CompatibilityIndicator::warnings() const
{
    std::vector<OrvaneWarning> warnings;
    if (m_monitor) {
        if (const auto alternate = m_viewModel.activeAlternate())
            warnings = m_monitor->warnings(alternate->parentVariant().get());
    }
    // Needs neither a monitor nor an active alternate, and comes last, after any compile warnings.
    if (const auto notice
        = OutputPreferences::warnsApproximateSizes(m_viewModel.presentation().presentation().scale))
        warnings.push_back({notice->title, notice->message});
    return warnings;
}

void CompatibilityIndicator::refresh()
{
    const auto warnings = this->warnings();
    m_bubble->setVisible(!warnings.empty());
    const auto tip = ReadoutTexts::compatibilityToolTip(warnings);
    m_button->setToolTip(tip ? QString::fromStdString(*tip) : QString());
    // Runs on each refresh, even when the visibility stays the same, and after setVisible so that
    // a layout started from it sees the new state.
    m_services.bubbleChanged();
}

void CompatibilityIndicator::clicked()
{
    const auto warnings = this->warnings();
    // The warnings may have gone since the last refresh, so a click on a bubble still shown can
    // find nothing to open.
    if (!warnings.empty())
        m_services.showWarnings(warnings);
}

} // namespace OrvaneAppKitWidgets
