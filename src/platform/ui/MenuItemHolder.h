#pragma once

// What a menu item reports its changes to: the menu it is in, which passes them on so that the
// toolkit's menus stay in step with the model.

namespace platform {

class MenuItem;

class MenuItemHolder {
public:
    virtual void itemChanged(MenuItem& item) = 0;

protected:
    ~MenuItemHolder() = default;
};

} // namespace platform
