#pragma once

// One item of a window's toolbar model: an identifier that names it in saved configurations, a
// label, an image name, and the action it sends; validated like menu items.

#include "platform/ui/ControlState.h"
#include "platform/ui/UserInterfaceItem.h"

#include <functional>
#include <string>

namespace platform {

class ToolbarItem final : public UserInterfaceItem {
public:
    ToolbarItem(std::string identifier, std::string label, std::string action);

    const std::string& identifier() const { return m_identifier; }

    const std::string& label() const { return m_label; }
    void setLabel(std::string label);
    const std::string& toolTip() const { return m_toolTip; }
    void setToolTip(std::string toolTip);
    const std::string& imageName() const { return m_imageName; }
    void setImageName(std::string name);
    ControlState state() const { return m_state; }
    void setState(ControlState state);

    // Called after any shown property changed.
    void setChangeHandler(std::function<void(ToolbarItem&)> handler) { m_changeHandler = std::move(handler); }

private:
    void changed() override;

    std::string m_identifier;
    std::string m_label;
    std::string m_toolTip;
    std::string m_imageName;
    ControlState m_state = ControlState::off;
    std::function<void(ToolbarItem&)> m_changeHandler;
};

} // namespace platform
