/*
 * Lays out a title, a bar, a percentage and a stop button in one row inside a CanvasHUD pill.
 * setFraction() keeps the raw value, and updateDisplay() derives both the bar and the text from
 * it, clamped; setActivity() changes the title alone. The stop button follows m_cancel:
 * setCanceller() shows it for a callable and hides it for an empty one, and a click uses the
 * callable up.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/ProgressHUD.h"

#include "OrvaneAppKitWidgets/DocumentWindow/ReadoutTexts.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <cmath>
#include <utility>

namespace OrvaneAppKitWidgets {

ProgressHUD::ProgressHUD(Activity activity, QWidget* parent)
    : QWidget(parent)
    , m_activity(activity)
    , m_titleLabel(CanvasHUD::makeLabel({}))
    , m_bar(new QProgressBar)
    , m_percentLabel(CanvasHUD::makeLabel({}))
    , m_cancelButton(new QToolButton)
    , m_pill(new CanvasHUD(this))
{
    m_cancelButton->setObjectName(QStringLiteral("progressCancelButton"));
    m_cancelButton->setText(QStringLiteral("\u2715"));
    m_cancelButton->setToolTip(QStringLiteral("Stop"));
    m_cancelButton->setAutoRaise(true);
    m_cancelButton->hide();
    connect(m_cancelButton, &QToolButton::clicked, this, [this] {
        // The callable is taken out of m_cancel before it is called, so one canceller runs at most
        // once even if the call leads back here.
        if (auto cancel = std::exchange(m_cancel, nullptr))
            cancel();
        m_cancelButton->hide();
    });
    m_titleLabel->setText(title(activity));
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(6);
    QFont digits = CanvasHUD::labelFont();
    digits.setStyleHint(QFont::Monospace);
    digits.setFamily(QStringLiteral("monospace"));
    // The font has to be set before the label's fixed width is measured from it below.
    m_percentLabel->setFont(digits);
    m_percentLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(8);
    rowLayout->addWidget(m_titleLabel, 0, Qt::AlignVCenter);
    rowLayout->addWidget(m_bar, 0, Qt::AlignVCenter);
    rowLayout->addWidget(m_percentLabel, 0, Qt::AlignVCenter);
    rowLayout->addWidget(m_cancelButton, 0, Qt::AlignVCenter);
    // Both titles are measured, not just the current one, so that setActivity() needs no new
    // width; a further activity would have to join this list.
    m_titleLabel->setFixedWidth(
        widestTextWidth({title(Activity::exporting), title(Activity::syncing)}, m_titleLabel->font()));
    m_bar->setFixedWidth(120);
    m_percentLabel->setFixedWidth(widestTextWidth({QStringLiteral("100%")}, m_percentLabel->font()));

    m_pill->setContent(row);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pill);
    updateDisplay();
}

QString ProgressHUD::title(Activity activity)
{
    return activity == Activity::syncing ? QStringLiteral("Syncing…") : QStringLiteral("Exporting…");
}

int ProgressHUD::widestTextWidth(const QStringList& texts, const QFont& font)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const auto& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    // Rounding up keeps a fractional width from cutting the text: a widest advance of 61.3 gives
    // 65.3 and then 66.
    return static_cast<int>(std::ceil(widest + 4));
}

void ProgressHUD::setActivity(Activity activity)
{
    m_activity = activity;
    m_titleLabel->setText(title(activity));
}

void ProgressHUD::setCanceller(std::function<void()> cancel)
{
    m_cancel = std::move(cancel);
    m_cancelButton->setVisible(static_cast<bool>(m_cancel));
}

void ProgressHUD::setFraction(double fraction)
{
    m_fraction = fraction;
    updateDisplay();
}

void ProgressHUD::updateDisplay()
{
    const double clamped = ReadoutTexts::clampedFraction(m_fraction);
    // Bar and label round the same clamped value alike: 0.456 gives 46 and "46%". A fraction of
    // 1.7 shows as 100 and "100%", while fraction() still returns 1.7.
    m_bar->setValue(static_cast<int>(std::lround(clamped * 100)));
    m_percentLabel->setText(QString::fromStdString(ReadoutTexts::progressPercent(m_fraction)));
}

} // namespace OrvaneAppKitWidgets
