// The attribution of the icon selected in the symbol browser's grid, under the grid: its title,
// then labelled rows for the author and the licence (links when the source gives their addresses),
// the usage restrictions in orange and any further facts the source adds. Hidden while there is
// nothing to show.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "icon-source-contract/IconDetails.h"

#include <QWidget>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace OrvaneAppKitWidgets {

class IconDetailsPane final : public QWidget {
public:
    explicit IconDetailsPane(QWidget* parent = nullptr);

    // Replaces every row; none hides the pane.
    void showDetails(const std::optional<KQIconSourceContract::IconDetails>& details);

    // The colour the restrictions are drawn in.
    static QColor restrictionsColour();

private:
    void addRow(const QString& label, const QString& value, const std::optional<std::string>& link,
        const QColor& colour = {});

    QVBoxLayout* m_rows = nullptr;
};

} // namespace OrvaneAppKitWidgets
