// The row of pop-ups above the symbol browser's grid, one per style axis of the active source
// (weight, fill, ...), each set to the axis's default; hidden when the source has none.
#pragma once

#include "icon-source-contract/IconSourceDescriptor.h"

#include "OrvaneAppKitWidgets/Namespace.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QWidget;

namespace OrvaneAppKitWidgets {

class StyleAxesPane final {
public:
    // Told when the user picks an option, with the option of every axis, keyed by axis id.
    std::function<void(std::map<std::string, std::string>)> onChange;

    explicit StyleAxesPane(QWidget* parent);

    QWidget* view() const { return m_view; }
    // Shows a pop-up for each axis; a repeated axis id keeps its first, selections being keyed by id.
    void setAxes(const std::vector<KQIconSourceContract::IconStyleAxis>& axes);
    // The option chosen on each axis, keyed by axis id.
    std::map<std::string, std::string> selections() const;

private:
    QWidget* m_view = nullptr;
    QHBoxLayout* m_layout = nullptr;
    std::map<std::string, QComboBox*> m_popups;
};

} // namespace OrvaneAppKitWidgets
