/*
 * Lays out a tool window around a single preview state: the symbol's stage on top, a scrolling
 * form in the middle, the transport bar below. The stage, the look pickers, the effect options and
 * the bar are all built on the same m_state; the pickers write to it through its setters and
 * follow its change notices. Showing and hiding go through the palette window frame, and closing
 * ends in the onClose callback.
 */
#include "OrvaneAppKitWidgets/Previews/AnimationPreviewPanel.h"

#include "OrvaneAppKitWidgets/Previews/AnimationTransportBar.h"
#include "OrvaneAppKitWidgets/Previews/EffectOptionsSection.h"
#include "OrvaneAppKitWidgets/Previews/SymbolStageView.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace OrvaneAppKitWidgets {

namespace {

QFrame* panelDivider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Builds a picker for one property of the state, reached through the two member pointers. Each
// item carries its enum value as an int, so the current row is found by value and not by position.
// Qt raises activated only for a user's pick, so refresh() setting the index does not write back
// to the state.
template<typename Enum>
QComboBox* panelLookPicker(AnimationPreviewState& state, Enum (AnimationPreviewState::*read)() const,
    void (AnimationPreviewState::*write)(Enum), std::vector<platform::Cancellable>& subscriptions)
{
    auto* picker = new QComboBox;
    for (const auto value : platform::allCases<Enum>())
        picker->addItem(
            QString::fromUtf8(displayTitle(value).data(), static_cast<qsizetype>(displayTitle(value).size())),
            static_cast<int>(value));
    const auto refresh = [picker, &state, read] {
        const QSignalBlocker quiet(picker);
        picker->setCurrentIndex(picker->findData(static_cast<int>((state.*read)())));
    };
    refresh();
    state.changes().subscribe([refresh](const auto&) { refresh(); }).store(subscriptions);
    QObject::connect(picker, &QComboBox::activated, picker, [picker, &state, write](int index) {
        (state.*write)(static_cast<Enum>(picker->itemData(index).toInt()));
    });
    return picker;
}

} // namespace

AnimationPreviewPanel::AnimationPreviewPanel()
    : AnimationPreviewPanel(Services {})
{
}

// Member order matters here: the frame is built before m_state and the widget pointers, so it is
// handed a panel whose state does not exist yet.
AnimationPreviewPanel::AnimationPreviewPanel(Services services)
    : QWidget(nullptr, Qt::Tool)
    // Left of the frontmost document window, vertically centred on it.
    , m_frame(new PaletteWindowFrame(
          *this, autosaveName, PaletteWindowFrame::FirstPlace::centred, std::move(services)))
{
    setObjectName(QStringLiteral("animationPreviewPanel"));
    setWindowTitle(QStringLiteral("Animation"));
    // Closing only hides the panel, so its state and controls are still there for the next show().
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(320, 620);
    setMinimumSize(300, 520);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_stage = new SymbolStageView(m_state);
    column->addWidget(m_stage);
    column->addWidget(panelDivider());

    auto* form = new QWidget;
    auto* sections = new QVBoxLayout(form);
    auto* look = new QFormLayout;
    look->setObjectName(QStringLiteral("symbolLookSection"));
    m_lookSubscriptions.clear();
    auto* weight = panelLookPicker<PreviewWeight>(
        m_state, &AnimationPreviewState::weight, &AnimationPreviewState::setWeight, m_lookSubscriptions);
    weight->setObjectName(QStringLiteral("weight"));
    look->addRow(QStringLiteral("Weight"), weight);
    auto* mode = panelLookPicker<PreviewMode>(
        m_state, &AnimationPreviewState::mode, &AnimationPreviewState::setMode, m_lookSubscriptions);
    mode->setObjectName(QStringLiteral("colourMode"));
    look->addRow(QStringLiteral("Colour Mode"), mode);
    sections->addLayout(look);
    sections->addWidget(panelDivider());
    m_options = new EffectOptionsSection(m_state);
    sections->addWidget(m_options);
    // Takes the spare height, so that short sections stay at the top instead of spreading out.
    sections->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("animationForm"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form);
    column->addWidget(scroll, 1);
    column->addWidget(panelDivider());
    m_transport = new AnimationTransportBar(m_state);
    column->addWidget(m_transport);
}

// Members are destroyed before the base class, so QWidget's own clean-up would delete the children
// after m_state had gone. Only direct children are listed: each deletes its own descendants, and a
// nested widget in the list would be deleted twice.
AnimationPreviewPanel::~AnimationPreviewPanel()
{
    // The controls go while the state they read and write still exists: a field losing its focus
    // on the way out still writes its value.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void AnimationPreviewPanel::show()
{
    m_frame->show();
    raise();
}

void AnimationPreviewPanel::hide()
{
    m_frame->hide();
}

// Qt hides the window after this handler returns, so onClose runs before that. The callback may be
// unset.
void AnimationPreviewPanel::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (onClose)
        onClose();
}

} // namespace OrvaneAppKitWidgets
