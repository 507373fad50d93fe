/*
 * Lays the content out without margins so that it fills the pane; null content leaves the pane
 * empty, and no minimum width leaves Qt's default.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/PaneView.h"

#include <QVBoxLayout>

namespace OrvaneAppKitWidgets {

PaneView::PaneView(QWidget* content, std::optional<int> minWidth, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
    , m_minWidth(minWidth)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (content)
        layout->addWidget(content);
    if (minWidth)
        setMinimumWidth(*minWidth);
}

} // namespace OrvaneAppKitWidgets
