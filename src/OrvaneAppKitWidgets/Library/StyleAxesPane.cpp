/*
 * Builds one label and pop-up per style axis and reads the choices back. `setAxes` rebuilds the
 * row and `m_popups`, from which `selections` gathers its map.
 */
#include "OrvaneAppKitWidgets/Library/StyleAxesPane.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

namespace OrvaneAppKitWidgets {

StyleAxesPane::StyleAxesPane(QWidget* parent)
    : m_view(new QWidget(parent))
{
    m_view->setObjectName("stylePane");
    m_layout = new QHBoxLayout(m_view);
    m_layout->setContentsMargins(14, 6, 14, 6);
    m_layout->setSpacing(10);
    m_view->hide();
}

void StyleAxesPane::setAxes(const std::vector<KQIconSourceContract::IconStyleAxis>& axes)
{
    // The trailing stretch is taken out here too, or one more would pile up with each call; it has
    // no widget.
    while (auto* child = m_layout->takeAt(0)) {
        delete child->widget();
        delete child;
    }
    m_popups.clear();
    for (const auto& axis : axes) {
        if (m_popups.contains(axis.id))
            continue;
        auto* label = new QLabel(QString::fromStdString(axis.title), m_view);
        auto* popup = new QComboBox(m_view);
        popup->setObjectName(QString::fromStdString("stylePopup." + axis.id));
        for (const auto& option : axis.options)
            popup->addItem(QString::fromStdString(option.title), QString::fromStdString(option.id));
        const int selected = popup->findData(QString::fromStdString(axis.defaultOptionID));
        // A default that is not among the options gives -1 and falls back to the first. With no
        // options the index stays -1, and `selections` leaves the axis out.
        popup->setCurrentIndex(selected >= 0 ? selected : 0);
        // `activated` comes only from the user's picks, so setting the default above does not call
        // `onChange`.
        QObject::connect(popup, &QComboBox::activated, m_view, [this] {
            if (onChange)
                onChange(selections());
        });
        m_popups[axis.id] = popup;
        m_layout->addWidget(label);
        m_layout->addWidget(popup);
    }
    m_layout->addStretch(1);
    m_view->setVisible(!m_popups.empty());
}

std::map<std::string, std::string> StyleAxesPane::selections() const
{
    std::map<std::string, std::string> selections;
    for (const auto& [id, popup] : m_popups)
        if (popup->currentIndex() >= 0)
            selections[id] = popup->currentData().toString().toStdString();
    return selections;
}

} // namespace OrvaneAppKitWidgets
