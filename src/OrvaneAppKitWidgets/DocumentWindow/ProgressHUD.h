// The progress of a background export or asset-catalog sync at the bottom of the canvas: a title,
// a bar and the whole percentage in a rounded pill. The title and the percentage keep fixed widths,
// so nothing moves when the title changes or the percentage grows to three digits.
#pragma once

#include "OrvaneAppKitWidgets/DocumentWindow/CanvasHUD.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <functional>

namespace OrvaneAppKitWidgets {

class ProgressHUD final : public QWidget {
public:
    enum class Activity { exporting, syncing };

    explicit ProgressHUD(Activity activity, QWidget* parent = nullptr);

    Activity activity() const { return m_activity; }
    // Retitles for the activity.
    void setActivity(Activity activity);
    double fraction() const { return m_fraction; }
    void setFraction(double fraction);

    QLabel* titleLabel() const { return m_titleLabel; }
    QProgressBar* bar() const { return m_bar; }
    QLabel* percentLabel() const { return m_percentLabel; }
    // Stops the activity; shown only while there is something to call.
    QToolButton* cancelButton() const { return m_cancelButton; }
    void setCanceller(std::function<void()> cancel);

    static QString title(Activity activity);
    // The ceiling of the widest text plus 4; 4 for none.
    static int widestTextWidth(const QStringList& texts, const QFont& font);

private:
    void updateDisplay();

    Activity m_activity;
    double m_fraction = 0;
    QLabel* m_titleLabel;
    QProgressBar* m_bar;
    QLabel* m_percentLabel;
    QToolButton* m_cancelButton;
    std::function<void()> m_cancel;
    CanvasHUD* m_pill;
};

} // namespace OrvaneAppKitWidgets
