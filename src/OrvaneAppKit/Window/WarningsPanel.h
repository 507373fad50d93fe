// The warnings palette of one document window: a small tool window beside it listing each warning's
// title with its detail below. Made on first use and kept for the life of the window.
#pragma once

#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"

#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace OrvaneAppKit {

class WarningsPanel final : public QWidget {
public:
    explicit WarningsPanel(QWidget* documentWindow);

    void setWarnings(const std::vector<OrvaneWarning>& warnings);
    const std::vector<OrvaneWarning>& warnings() const { return m_warnings; }
    // Shows the panel at the document window's right edge and raises it.
    void present();
    QListWidget* list() const { return m_list; }

protected:
    // Escape closes the window, as it does a panel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<QWidget> m_documentWindow;
    QListWidget* m_list;
    std::vector<OrvaneWarning> m_warnings;
};

} // namespace OrvaneAppKit
