// The stroke pane's dash controls that bindings alone cannot drive: up to three dash rows (a
// length field, a dash ratio control, buttons to remove the row or add one after it), the menu of
// preset patterns with their drawn lines, the button that opens the dash options popover, and the
// preview line. Rows, buttons and the preview follow the dash keys through the pane's binder; the
// ratio controls, row buttons and presets call the selection proxy's dash operations.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QPushButton;
class QToolButton;

namespace OrvaneAppKit {
class SelectionProxy;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class DashOptionsPopover;
class DashPreviewView;
class DashRatioControl;
class InspectorKeyBinder;

class PaneDashControls final : public QWidget {
public:
    // Without a proxy the operations do nothing. `commitPendingEdits` runs before the popover opens.
    PaneDashControls(InspectorKeyBinder& binder, SelectionProxy* proxy,
        std::function<void()> commitPendingEdits, QWidget* parent = nullptr);

    DashRatioControl* ratioControl(int row) const { return m_ratios.at(std::size_t(row)); }
    QPushButton* addButton(int row) const { return m_adds.at(std::size_t(row)); }
    QPushButton* removeButton(int row) const { return m_removes.at(std::size_t(row)); }
    QToolButton* presetsButton() const { return m_presets; }
    QPushButton* optionsButton() const { return m_options; }
    DashPreviewView* preview() const { return m_preview; }
    // The popover opened last, while it is open.
    DashOptionsPopover* openPopover() const;

    // The preset's line (1 dotted, 2 dash-dot, anything else dashed) at the regular weight, 2 wide
    // with round caps, from x = 3 to the width less 3, in the colour.
    static QImage presetImage(std::int64_t preset, QSize size, const QColor& colour);

    void showDashOptions();

private:
    SelectionProxy* m_proxy;
    std::function<void()> m_commitPendingEdits;
    std::array<DashRatioControl*, 3> m_ratios {};
    std::array<QPushButton*, 3> m_adds {};
    std::array<QPushButton*, 3> m_removes {};
    QToolButton* m_presets = nullptr;
    QPushButton* m_options = nullptr;
    DashPreviewView* m_preview = nullptr;
    QPointer<DashOptionsPopover> m_popover;
};

} // namespace OrvaneAppKitWidgets
