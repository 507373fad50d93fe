// The progress of a background export or asset-catalog sync at the bottom of the canvas: a title,
// a bar and the whole percentage in a rounded pill. The title and the percentage keep fixed widths,
// so nothing moves when the title changes or the percentage grows to three digits.
#pragma once

#include "OrvaneAppKit/Window/CanvasHUD.h"

#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <QWidget>

namespace OrvaneAppKit {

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
    CanvasHUD* m_pill;
};

} // namespace OrvaneAppKit
