#pragma once

// One entry of a menu: a title, the action it sends, its key equivalent, its check state and an
// optional submenu; or a separator. Changes are reported to the menu that holds it, so that the
// toolkit's menus stay in step with the model.

#include "platform/ui/ControlState.h"
#include "platform/ui/KeyEquivalent.h"
#include "platform/ui/UserInterfaceItem.h"

#include <memory>
#include <string>

namespace platform {

class Menu;
class MenuItemHolder;

class MenuItem final : public UserInterfaceItem {
public:
    MenuItem(std::string title, std::string action, KeyEquivalent keyEquivalent = {});
    static std::shared_ptr<MenuItem> separator();
    // An item that opens a submenu, titled like it.
    static std::shared_ptr<MenuItem> withSubmenu(std::shared_ptr<Menu> submenu);

    const std::string& title() const { return m_title; }
    void setTitle(std::string title);

    const KeyEquivalent& keyEquivalent() const { return m_keyEquivalent; }
    void setKeyEquivalent(KeyEquivalent equivalent);

    ControlState state() const { return m_state; }
    void setState(ControlState state);

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);

    bool isSeparator() const { return m_separator; }

    const std::shared_ptr<Menu>& submenu() const { return m_submenu; }
    void setSubmenu(std::shared_ptr<Menu> submenu);

    // The menu the item is in; set by the menu.
    Menu* menu() const { return m_menu; }

private:
    friend class Menu;
    void changed() override;
    void placeIn(Menu* menu, MenuItemHolder* holder)
    {
        m_menu = menu;
        m_holder = holder;
    }

    std::string m_title;
    KeyEquivalent m_keyEquivalent;
    ControlState m_state = ControlState::off;
    bool m_hidden = false;
    bool m_separator = false;
    std::shared_ptr<Menu> m_submenu;
    Menu* m_menu = nullptr;
    // The same menu, as the one the item's changes go to.
    MenuItemHolder* m_holder = nullptr;
};

} // namespace platform
