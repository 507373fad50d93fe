#pragma once

// Something the user activates to send an action along the responder chain (a menu item, a toolbar
// item, a button): what validation looks at and adjusts.

#include <any>
#include <string>

namespace platform {

class Responder;

class UserInterfaceItem {
public:
    virtual ~UserInterfaceItem() = default;

    const std::string& action() const { return m_action; }
    void setAction(std::string action) { m_action = std::move(action), changed(); }

    // An explicit receiver of the action; none sends it along the responder chain.
    Responder* target() const { return m_target; }
    void setTarget(Responder* target) { m_target = target; }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag, changed(); }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled)
    {
        if (m_enabled != enabled)
            m_enabled = enabled, changed();
    }

    // Any value the owner attaches for the action to find (a document, a font name).
    const std::any& representedObject() const { return m_representedObject; }
    void setRepresentedObject(std::any object) { m_representedObject = std::move(object); }

protected:
    // Called after any shown property changed, for adapters to follow.
    virtual void changed() { }

private:
    std::string m_action;
    Responder* m_target = nullptr;
    int m_tag = 0;
    bool m_enabled = true;
    std::any m_representedObject;
};

} // namespace platform
