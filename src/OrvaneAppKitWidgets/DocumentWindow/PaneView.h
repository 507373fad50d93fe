// One pane of the window's split view: it hosts a content view filling it and may keep the pane
// at least a minimum width.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace OrvaneAppKitWidgets {

class PaneView final : public QWidget {
public:
    PaneView(QWidget* content, std::optional<int> minWidth, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    std::optional<int> minWidth() const { return m_minWidth; }

private:
    QPointer<QWidget> m_content;
    std::optional<int> m_minWidth;
};

} // namespace OrvaneAppKitWidgets
