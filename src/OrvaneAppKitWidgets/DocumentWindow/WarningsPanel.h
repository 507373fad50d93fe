// The warnings palette of one document window: a small floating panel listing each warning with a
// warning sign, its title in semibold and its detail below, smaller, growing while it is open (a warning
// already listed is not listed again) and emptied when the user closes it. Its context menu copies one
// warning or all of them as text. Made on first use and kept for the life of the window.
#pragma once

#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

class QMenu;

namespace OrvaneAppKitWidgets {

class WarningsPanel final : public QWidget {
public:
    explicit WarningsPanel(QWidget* documentWindow);
    ~WarningsPanel() override;

    // Adds the warnings not listed yet, in order.
    void setWarnings(const std::vector<OrvaneWarning>& warnings);
    const std::vector<OrvaneWarning>& warnings() const { return m_warnings; }
    // Shows the palette when it lists something; the first time centred on the document window
    // with its top 90 points below the window's top, later where the user left it.
    void present();
    void position();
    // Shows (even empty) or hides the palette, keeping its list.
    void setVisible(bool visible) override;
    bool isVisibleIntent() const { return m_visibleIntent; }
    QListWidget* list() const { return m_list; }

    // Each warning's title, a line feed and its detail; warnings apart by an empty line.
    static std::string text(const std::vector<OrvaneWarning>& warnings);
    // The context menu for a row (-1 below the rows); none without warnings.
    std::unique_ptr<QMenu> contextMenu(int row);
    void copyWarning(int row);
    void copyAllWarnings();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitRowHeights();

    QPointer<QWidget> m_documentWindow;
    QListWidget* m_list;
    std::vector<OrvaneWarning> m_warnings;
    bool m_hasBeenPositioned = false;
    bool m_visibleIntent = false;
    std::unique_ptr<QMenu> m_shownMenu;
};

} // namespace OrvaneAppKitWidgets
