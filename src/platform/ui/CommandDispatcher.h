#pragma once

// Sends actions along the responder chain and validates the items that send them. The chain starts
// at the first responder (the focused view of the key window) and follows each responder's next
// responder; the application responder ends every chain. An item with an explicit target sends
// only to it.
//
// An item is enabled when a responder of the chain handles its action and that responder's
// validation agrees; menus are validated each time they are about to show, and a key equivalent is
// validated before it fires, so the shortcut of a disabled item does nothing.

#include "platform/ui/InputEvent.h"

#include <string_view>

namespace platform {

class Menu;
class MenuItem;
class Responder;
class UserInterfaceItem;

class CommandDispatcher {
public:
    Responder* firstResponder() const { return m_firstResponder; }
    void setFirstResponder(Responder* responder) { m_firstResponder = responder; }
    // The application delegate's place at the end of every chain.
    Responder* applicationResponder() const { return m_applicationResponder; }
    void setApplicationResponder(Responder* responder) { m_applicationResponder = responder; }

    // The responder that would handle the action: the explicit target when it handles it, else
    // the first in the chain that does; nullptr when none.
    Responder* targetForAction(std::string_view action, Responder* explicitTarget = nullptr) const;
    // Whether someone handled it.
    bool sendAction(std::string_view action, Responder* explicitTarget, UserInterfaceItem* sender);

    // Sets and returns whether the item is enabled.
    bool validate(UserInterfaceItem& item) const;
    bool validate(MenuItem& item) const;
    // Runs the update handler and, with automatic enabling, validates every item with an action.
    void update(Menu& menu) const;

    // What a key-down event did to the menus: nothing of theirs, sent an item's action, or pressed
    // the key of a disabled item (which the caller swallows: it must not do anything else either).
    enum class KeyEquivalentResult { notFound, performed, disabled };

    // Looks for the item the key-down event presses in the menu and its submenus; validates it and
    // sends its action when enabled.
    KeyEquivalentResult performKeyEquivalent(const InputEvent& event, Menu& menu);
    // Sends a menu item's action (its menu's choice by the user).
    bool performMenuItem(MenuItem& item);

private:
    Responder* m_firstResponder = nullptr;
    Responder* m_applicationResponder = nullptr;
};

} // namespace platform
