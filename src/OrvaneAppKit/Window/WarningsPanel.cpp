#include "OrvaneAppKit/Window/WarningsPanel.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace OrvaneAppKit {

WarningsPanel::WarningsPanel(QWidget* documentWindow)
    : QWidget(documentWindow, Qt::Tool)
    , m_documentWindow(documentWindow)
    , m_list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Warnings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    // Long warnings wrap at the panel's edge instead of running past it.
    m_list->setWordWrap(true);
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resize(320, 240);
}

void WarningsPanel::setWarnings(const std::vector<OrvaneWarning>& warnings)
{
    m_warnings = warnings;
    m_list->clear();
    for (const auto& warning : warnings) {
        QString text = QString::fromStdString(warning.title);
        if (!warning.detail.empty())
            text += QStringLiteral("\n") + QString::fromStdString(warning.detail);
        m_list->addItem(text);
    }
}

void WarningsPanel::present()
{
    if (m_documentWindow) {
        const QRect frame = m_documentWindow->frameGeometry();
        move(frame.right() + 8, frame.top() + 40);
    }
    show();
    raise();
}

void WarningsPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace OrvaneAppKit
