/*
 * Shows a list of labels as small widgets over the canvas, reusing them from one call to the next.
 * update() first grows or shrinks the row of hosts to the number of labels, then fills, sizes,
 * places and raises each host in label order. CanvasView runs it on every display request, so
 * unchanged text and unchanged content return early.
 */
#include "KQCanvasAppKit/CanvasStatusLabelController.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QtGlobal>

namespace KQCanvasAppKit {

DefaultStatusLabelView::DefaultStatusLabelView(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    QFont font = m_label->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(m_label);
}

void DefaultStatusLabelView::setText(const QString& text)
{
    if (m_label->text() == text)
        return;
    m_label->setText(text);
    updateGeometry();
}

QSize DefaultStatusLabelView::sizeHint() const
{
    // The 12 by 6 is the layout's margins added up, 6 + 6 across and 3 + 3 down, so a label of 40
    // by 13 gives a pill of 52 by 19. Change both together.
    return m_label->sizeHint() + QSize(12, 6);
}

void DefaultStatusLabelView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.75f));
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
}

StatusLabelHostView::StatusLabelHostView(QWidget* parent)
    : QWidget(parent)
{
    // Labels never take mouse events from the canvas.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatusLabelHostView::setContent(QWidget* content)
{
    if (m_content == content)
        return;
    // The old content is hidden, not deleted: it stays a child of the host, so the default pill
    // can come back later without being built again.
    if (m_content)
        m_content->hide();
    m_content = content;
    if (content) {
        // Setting a parent hides a widget, so show() has to come after it.
        content->setParent(this);
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
        content->show();
    }
}

DefaultStatusLabelView& StatusLabelHostView::defaultView()
{
    if (!m_defaultView)
        m_defaultView = new DefaultStatusLabelView(this);
    return *m_defaultView;
}

void CanvasStatusLabelController::update(const std::vector<KQCanvasCore::StatusLabel>& labels,
    CanvasView& view, CanvasStatusLabelProviding* provider, QWidget& hostParent,
    const std::function<platform::Point(platform::Point canvasPoint)>& widgetPointOfCanvas)
{
    while (m_hosts.size() < labels.size()) {
        auto* host = new StatusLabelHostView(&hostParent);
        host->show();
        m_hosts.push_back(host);
    }
    while (m_hosts.size() > labels.size()) {
        // Deleting a host also deletes its child widgets, including a provider's widget that was
        // put into it.
        delete m_hosts.back();
        m_hosts.pop_back();
    }
    for (std::size_t index = 0; index < labels.size(); ++index) {
        const KQCanvasCore::StatusLabel& label = labels[index];
        StatusLabelHostView* host = m_hosts[index];
        QWidget* content
            = provider ? provider->statusLabelView(label, static_cast<int>(index), view) : nullptr;
        if (!content) {
            DefaultStatusLabelView& pill = host->defaultView();
            pill.setText(QString::fromStdString(label.text));
            content = &pill;
        }
        host->setContent(content);
        QSize size = content->sizeHint();
        // A plain widget without a layout has a size hint of -1 by -1; its current size is used
        // then.
        if (size.width() <= 0 || size.height() <= 0)
            size = content->size();
        // Widget coordinates are screen points, so the offset and the size apply unscaled.
        const platform::Point anchor = widgetPointOfCanvas(label.anchor);
        host->setGeometry(qRound(anchor.x + label.screenOffset.width),
            qRound(anchor.y + label.screenOffset.height), size.width(), size.height());
        content->setGeometry(0, 0, size.width(), size.height());
        // Raising in list order leaves later labels on top where they overlap.
        host->raise();
    }
}

} // namespace KQCanvasAppKit
