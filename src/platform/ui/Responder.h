#pragma once

// An object in the responder chain: it handles the actions it has registered and passes the
// others to its next responder. The chain of a window runs from the focused text editor through the
// canvas view and the window controller to the document, and ends at the application delegate.
//
// Validation asks only the responder that would handle an item's action whether the item is
// enabled; validateMenuItem may also set the item's title or state.

#include "platform/ui/UserInterfaceItem.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class MenuItem;

class Responder {
public:
    using Handler = std::function<void(UserInterfaceItem* sender)>;
    using Validator = std::function<bool(UserInterfaceItem& item)>;

    virtual ~Responder() = default;

    Responder* nextResponder() const { return m_nextResponder; }
    void setNextResponder(Responder* next) { m_nextResponder = next; }

    virtual bool respondsToAction(std::string_view action) const;
    // Runs the action when this responder has it; false otherwise.
    virtual bool performAction(std::string_view action, UserInterfaceItem* sender);

    // By default the action's own validator, else enabled.
    virtual bool validateUserInterfaceItem(UserInterfaceItem& item);
    virtual bool validateMenuItem(MenuItem& item);

protected:
    // Registers an action with an optional validator (enabled when none).
    void addAction(std::string action, Handler handler, Validator validator = {});
    void removeAction(std::string_view action);

private:
    struct Entry {
        Handler handler;
        Validator validator;
    };
    Responder* m_nextResponder = nullptr;
    std::map<std::string, Entry, std::less<>> m_actions;
};

} // namespace platform
