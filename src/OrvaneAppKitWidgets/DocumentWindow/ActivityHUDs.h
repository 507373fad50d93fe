// The displays of background work at the bottom of the canvas: the progress of an export or sync,
// revealed only once it has run a quarter of a second, and what the activity said as it finished,
// shown for two and a half seconds.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QTimer>
#include <array>
#include <functional>
#include <string>

class QLabel;
class QWidget;

namespace OrvaneAppKitWidgets {

class CanvasHUD;
class ProgressHUD;

class ActivityHUDs final {
public:
    // `changed` lays the bottom displays out again once one shows or hides.
    explicit ActivityHUDs(std::function<void()> changed);
    ActivityHUDs(const ActivityHUDs&) = delete;
    ActivityHUDs& operator=(const ActivityHUDs&) = delete;

    // In the order they stack, top first.
    std::array<QWidget*, 2> displays() const;
    ProgressHUD& progressHUD() const { return *m_progressHUD; }
    bool isProgressRevealPending() const { return m_progressReveal.isActive(); }
    QLabel* finishedLabel() const { return m_finishedLabel; }

    void begin(bool syncing);
    void setProgress(double fraction);
    void setCanceller(std::function<void()> cancel);
    void end();
    void finished(const std::string& message);

private:
    std::function<void()> m_changed;
    ProgressHUD* m_progressHUD = nullptr;
    CanvasHUD* m_finishedHUD = nullptr;
    QLabel* m_finishedLabel = nullptr;
    QTimer m_progressReveal;
    QTimer m_finishedDismissal;
};

} // namespace OrvaneAppKitWidgets
