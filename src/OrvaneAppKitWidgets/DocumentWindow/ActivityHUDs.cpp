/*
 * Two single-shot timers drive two displays: one delays the progress HUD, the other takes the
 * finished message away. Showing or hiding either is followed by m_changed, so the owner can lay
 * them out again.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/ActivityHUDs.h"

#include "OrvaneAppKitWidgets/DocumentWindow/CanvasHUD.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ProgressHUD.h"

namespace OrvaneAppKitWidgets {

ActivityHUDs::ActivityHUDs(std::function<void()> changed)
    : m_changed(std::move(changed))
{
    m_progressReveal.setSingleShot(true);
    m_progressReveal.setInterval(250);
    m_finishedDismissal.setSingleShot(true);
    m_finishedDismissal.setInterval(2500);
    QObject::connect(&m_progressReveal, &QTimer::timeout, [this] {
        m_progressHUD->show();
        m_changed();
    });
    QObject::connect(&m_finishedDismissal, &QTimer::timeout, [this] {
        m_finishedHUD->hide();
        m_changed();
    });
    // Both HUDs start without a parent; the owner gets them through displays() to place them. The
    // activity given here is only a start value, as begin sets it anew.
    m_progressHUD = new ProgressHUD(ProgressHUD::Activity::exporting);
    m_finishedHUD = new CanvasHUD;
    m_finishedHUD->setObjectName(QStringLiteral("activityFinishedHUD"));
    m_finishedLabel = CanvasHUD::makeLabel({});
    m_finishedHUD->setContent(m_finishedLabel);
}

std::array<QWidget*, 2> ActivityHUDs::displays() const
{
    return {m_progressHUD, m_finishedHUD};
}

void ActivityHUDs::begin(bool syncing)
{
    const auto activity = syncing ? ProgressHUD::Activity::syncing : ProgressHUD::Activity::exporting;
    m_progressHUD->setActivity(activity);
    m_progressHUD->setFraction(0);
    // A second begin inside the 250 ms starts the wait over. A HUD that is already showing stays
    // up and goes back to zero.
    m_progressReveal.stop();
    m_progressReveal.start();
}

void ActivityHUDs::setProgress(double fraction)
{
    m_progressHUD->setFraction(fraction);
}

void ActivityHUDs::setCanceller(std::function<void()> cancel)
{
    m_progressHUD->setCanceller(std::move(cancel));
}

void ActivityHUDs::end()
{
    m_progressHUD->setCanceller(nullptr);
    // Without this stop, work that ends after 100 ms would still have its HUD appear at 250 ms,
    // with nothing left to hide it.
    m_progressReveal.stop();
    m_progressHUD->hide();
    m_changed();
}

void ActivityHUDs::finished(const std::string& message)
{
    m_finishedLabel->setText(QString::fromStdString(message));
    m_finishedHUD->show();
    m_changed();
    // Starting a running timer restarts it: a second message 2000 ms after the first stays until
    // 4500 ms.
    m_finishedDismissal.start();
}

} // namespace OrvaneAppKitWidgets
