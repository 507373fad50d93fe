#pragma once

// A menu of the toolkit-free menu model: a title and items in order. With automatic enabling (the
// default) every item with an action is enabled by validation each time the menu is about to
// show; an update hook runs first so that dynamic menus (recent documents, windows) can rebuild.
// Every change sends the changed item (or none, for a change of the item list) to subscribers.

#include "platform/foundation/ChangeStream.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MenuItemHolder.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Menu : private MenuItemHolder {
public:
    explicit Menu(std::string title = {});
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    const std::string& title() const { return m_title; }
    void setTitle(std::string title);

    const std::vector<std::shared_ptr<MenuItem>>& items() const { return m_items; }
    MenuItem& addItem(std::shared_ptr<MenuItem> item);
    MenuItem& addItem(std::string title, std::string action, KeyEquivalent keyEquivalent = {});
    void addSeparator();
    void insertItem(std::shared_ptr<MenuItem> item, std::size_t index);
    void removeItem(const MenuItem& item);
    void removeAllItems();

    MenuItem* itemWithTag(int tag) const;
    MenuItem* itemWithTitle(std::string_view title) const;
    // The item (in this menu or its submenus) whose key equivalent the event presses.
    MenuItem* itemForKeyEquivalent(const InputEvent& event) const;

    bool autoenablesItems() const { return m_autoenablesItems; }
    void setAutoenablesItems(bool autoenables) { m_autoenablesItems = autoenables; }

    // Runs before validation each time the menu is about to show.
    void setUpdateHandler(std::function<void(Menu&)> handler) { m_updateHandler = std::move(handler); }
    void runUpdateHandler();

    // A changed item, or nullptr when items were added or removed or the title changed.
    ChangeStream<MenuItem*>& changes() { return m_changes; }

private:
    void itemChanged(MenuItem& item) override;

    std::string m_title;
    std::vector<std::shared_ptr<MenuItem>> m_items;
    bool m_autoenablesItems = true;
    std::function<void(Menu&)> m_updateHandler;
    ChangeStream<MenuItem*> m_changes;
};

} // namespace platform
