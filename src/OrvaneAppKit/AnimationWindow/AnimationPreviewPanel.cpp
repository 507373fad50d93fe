/*
 * Builds the animation preview's tool window around one shared state: a stage on top, a scrolling
 * form of controls and a transport bar below. The controls write to the state and follow its
 * changes, so they need no links to each other. The rest looks after the window's place. The first
 * show restores a saved frame or puts the panel beside the document, and later moves and resizes
 * are saved.
 */
#include "OrvaneAppKit/AnimationWindow/AnimationPreviewPanel.h"

#include "OrvaneAppKit/AnimationWindow/AnimationTransportBar.h"
#include "OrvaneAppKit/AnimationWindow/EffectOptionsSection.h"
#include "OrvaneAppKit/AnimationWindow/SymbolStageView.h"
#include "platform/foundation/UserDefaults.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <charconv>

namespace OrvaneAppKit {

namespace {

// Returned without a parent; the layout it is added to gives it one.
QFrame* panelDivider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Reads x, y, width and height as the save writes them, so "-300 40 320 620" gives a 320 by 620
// panel at x -300. A negative position is valid, since a screen can lie left of the main one. A
// missing or overflowing number, or a size of zero or less, gives no frame.
std::optional<QRect> savedPanelFrame(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    int values[4] {};
    const char* at = text->data();
    const char* end = text->data() + text->size();
    for (int& value : values) {
        while (at < end && *at == ' ')
            ++at;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc())
            return std::nullopt;
        at = next;
    }
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

// Ties a combo box to one property of the state in both directions. Items carry the enum value as
// their data, so the selection does not depend on the order of the rows.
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
        // Keeps the box from signalling while it follows the state.
        const QSignalBlocker quiet(picker);
        picker->setCurrentIndex(picker->findData(static_cast<int>((state.*read)())));
    };
    refresh();
    state.changes().subscribe([refresh](const auto&) { refresh(); }).store(subscriptions);
    // activated fires for the user's own choice and not for setCurrentIndex, so a refresh cannot
    // turn into another write.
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

AnimationPreviewPanel::AnimationPreviewPanel(Services services)
    : QWidget(nullptr, Qt::Tool)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("animationPreviewPanel"));
    setWindowTitle(QStringLiteral("Animation"));
    // Closing only hides the panel, so its state survives and it can be shown again. Its owner has
    // to delete it.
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
    sections->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("animationForm"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The form already has its layout and contents, as QScrollArea expects, and belongs to the
    // scroll area from here on.
    scroll->setWidget(form);
    column->addWidget(scroll, 1);
    column->addWidget(panelDivider());
    m_transport = new AnimationTransportBar(m_state);
    column->addWidget(m_transport);
}

// Left to the QWidget base destructor, the children would be deleted after m_state and the other
// members were gone.
AnimationPreviewPanel::~AnimationPreviewPanel()
{
    // The controls go while the state they read and write still exists: a field losing its focus
    // on the way out still writes its value.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

platform::UserDefaults& AnimationPreviewPanel::defaults() const
{
    return m_services.defaults ? *m_services.defaults : platform::UserDefaults::standard();
}

// Runs once per panel, since the flag it sets first also tells show() not to call it again. The
// restoring flag holds back saves while the panel is being moved. The result is true when there
// was no usable saved frame.
bool AnimationPreviewPanel::placeFirstTime()
{
    m_hasAutosave = true;
    m_restoringFrame = true;
    if (auto saved = savedPanelFrame(defaults().stringValue(autosaveName))) {
        setGeometry(*saved);
        m_restoringFrame = false;
        return false;
    }
    placeBesideDocument();
    m_restoringFrame = false;
    saveFrame();
    return true;
}

void AnimationPreviewPanel::placeBesideDocument()
{
    QWidget* document = m_services.frontmostDocumentWindow ? m_services.frontmostDocumentWindow() : nullptr;
    if (!document)
        return;
    // Left of the document window, vertically centred on it, kept on its screen.
    const QRect beside = document->frameGeometry();
    QRect frame(QPoint(0, 0), frameGeometry().size());
    // A QRect's right edge is its last pixel inside, so the extra 1 leaves exactly frameGap pixels
    // free before the document.
    frame.moveTopRight(QPoint(beside.left() - frameGap - 1, beside.center().y() - frame.height() / 2));
    if (auto* screen = document->screen()) {
        const QRect room = screen->availableGeometry();
        // Left and top are corrected last and so win: a panel larger than the screen keeps its top
        // left corner in view. Beside a document at the screen's left edge, the panel is pushed
        // back over the document.
        frame.moveRight(std::min(frame.right(), room.right()));
        frame.moveBottom(std::min(frame.bottom(), room.bottom()));
        frame.moveLeft(std::max(frame.left(), room.left()));
        frame.moveTop(std::max(frame.top(), room.top()));
    }
    move(frame.topLeft());
}

void AnimationPreviewPanel::saveFrame()
{
    if (!m_hasAutosave || m_restoringFrame)
        return;
    // The geometry without the window's frame, to match the setGeometry() that restores it. Saving
    // the outer frame would shift the panel at each restore.
    const QRect frame = geometry();
    defaults().set(autosaveName,
        std::to_string(frame.x()) + " " + std::to_string(frame.y()) + " " + std::to_string(frame.width())
            + " " + std::to_string(frame.height()));
}

void AnimationPreviewPanel::show()
{
    const bool placedBeside = !m_hasAutosave && placeFirstTime();
    QWidget::show();
    // The window's frame is known once it is shown: the first place counts the frame too.
    if (placedBeside) {
        // The second placing is held back from saving as well, and its result is then saved once.
        m_restoringFrame = true;
        placeBesideDocument();
        m_restoringFrame = false;
        saveFrame();
    }
    raise();
}

void AnimationPreviewPanel::hide()
{
    QWidget::hide();
}

// Hiding the panel from code does not come through here, so onClose reports a close and not each
// disappearance.
void AnimationPreviewPanel::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (onClose)
        onClose();
}

void AnimationPreviewPanel::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Moves made before the panel is on screen are not the user's placing and must not replace the
    // saved frame.
    if (isVisible())
        saveFrame();
}

void AnimationPreviewPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        saveFrame();
}

} // namespace OrvaneAppKit
