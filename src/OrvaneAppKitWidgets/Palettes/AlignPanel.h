// The align palette: six align buttons and four distribute buttons with drawn icons, each running
// the frontmost document's command; a group is enabled only while the selection (or, while a path
// is edited, its selected nodes) can be aligned or distributed.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QToolButton;

namespace OrvaneAppKit {
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class AlignPanel final : public QWidget {
public:
    struct Command {
        const char* toolTip;
        std::function<void(OrvaneViewModel&)> run;
        bool distributes;
    };
    static const std::vector<Command>& commands();
    // The command's icon, 22 × 16 points drawn at twice the resolution, black on clear.
    static QImage icon(std::size_t tag);

    explicit AlignPanel(std::function<std::shared_ptr<OrvaneViewModel>()> currentViewModel);

    void updateEnabling();
    const std::vector<QToolButton*>& alignButtons() const { return m_alignButtons; }
    const std::vector<QToolButton*>& distributeButtons() const { return m_distributeButtons; }

private:
    void commandFired(std::size_t tag);

    std::function<std::shared_ptr<OrvaneViewModel>()> m_currentViewModel;
    std::vector<QToolButton*> m_alignButtons;
    std::vector<QToolButton*> m_distributeButtons;
};

} // namespace OrvaneAppKitWidgets
