/*
 * Builds the session's small window and turns its controls into three callbacks. It holds no path
 * state: slider moves go out as a fraction, and the resulting count comes back through
 * setRemainingNodes(). A callback that is not set is skipped.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/SimplifyPathPopover.h"

#include "OrvaneAppKitWidgets/DocumentWindow/SimplifyEventRouting.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace OrvaneAppKitWidgets {

namespace {

// QSlider holds whole numbers, so the fraction moves in steps of 1/1000; position 250 is reported
// as 0.25.
constexpr int sliderSteps = 1000;

} // namespace

// The controls are made without a parent; adding the finished rows to this widget's layout hands
// them over to it.
SimplifyPathPopover::SimplifyPathPopover(int originalNodeCount, std::function<void(double)> onChange,
    std::function<void()> onApply, std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent, Qt::Popup)
    , m_originalNodeCount(originalNodeCount)
    , m_onChange(std::move(onChange))
    , m_onApply(std::move(onApply))
    , m_onCancel(std::move(onCancel))
    , m_slider(new QSlider(Qt::Horizontal))
    , m_readout(new QLabel)
    , m_applyButton(new QPushButton(QStringLiteral("Apply")))
    , m_cancelButton(new QPushButton(QStringLiteral("Cancel")))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* title = new QLabel(QStringLiteral("Simplify Path"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    m_slider->setRange(0, sliderSteps);
    m_slider->setMinimumWidth(200);
    auto* row = new QHBoxLayout;
    row->addWidget(m_slider, 1);
    row->addWidget(m_readout);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_applyButton);
    m_applyButton->setDefault(true);
    layout->addLayout(buttons);
    // The slider starts at 0, where nothing is removed, so the first count is the original one.
    setRemainingNodes(originalNodeCount);

    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        if (m_onChange)
            m_onChange(static_cast<double>(value) / sliderSteps);
    });
    connect(m_applyButton, &QPushButton::clicked, this, [this] {
        if (m_onApply)
            m_onApply();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        if (m_onCancel)
            m_onCancel();
    });
}

void SimplifyPathPopover::setRemainingNodes(int remaining)
{
    m_readout->setText(QString::fromStdString(SimplifyEventRouting::readout(remaining)));
}

// Escape arrives here when the focused control leaves it unhandled; it is accepted before the
// callback, which may close this widget.
void SimplifyPathPopover::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (m_onCancel)
            m_onCancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace OrvaneAppKitWidgets
