// The popover of a simplify-path session: a title, a slider for the fraction of removable nodes to
// remove, the remaining node count, and Apply and Cancel. Moving the slider previews, Apply keeps
// the result, Cancel or Escape restores the path; Escape is taken here and goes no further.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <functional>

namespace OrvaneAppKitWidgets {

class SimplifyPathPopover final : public QWidget {
public:
    SimplifyPathPopover(int originalNodeCount, std::function<void(double)> onChange,
        std::function<void()> onApply, std::function<void()> onCancel, QWidget* parent = nullptr);

    int originalNodeCount() const { return m_originalNodeCount; }
    void setRemainingNodes(int remaining);
    QSlider* slider() const { return m_slider; }
    QLabel* readout() const { return m_readout; }
    QPushButton* applyButton() const { return m_applyButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_originalNodeCount;
    std::function<void(double)> m_onChange;
    std::function<void()> m_onApply;
    std::function<void()> m_onCancel;
    QSlider* m_slider;
    QLabel* m_readout;
    QPushButton* m_applyButton;
    QPushButton* m_cancelButton;
};

} // namespace OrvaneAppKitWidgets
