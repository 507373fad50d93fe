#include "OrvaneAppKit/Window/WarningsPanel.h"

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
    m_list->setWordWrap(true);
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

} // namespace OrvaneAppKit
