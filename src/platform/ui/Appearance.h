#pragma once

// Whether the user interface is light or dark, and word when that changes; views pick their
// colours by it. The toolkit layer decides from its palette and reports changes.

#include "platform/foundation/ChangeStream.h"

namespace platform {

enum class AppearanceName { light, dark };

class AppearanceProvider {
public:
    AppearanceName current() const { return m_current; }
    bool isDark() const { return m_current == AppearanceName::dark; }
    // Sends the new appearance when it differs from the current one.
    void update(AppearanceName appearance)
    {
        if (appearance == m_current)
            return;
        m_current = appearance;
        m_changes.send(appearance);
    }
    ChangeStream<AppearanceName>& changes() { return m_changes; }

    // The appearance of a window background colour: dark when its luminance is below the middle.
    static AppearanceName fromBackground(double red, double green, double blue);

private:
    AppearanceName m_current = AppearanceName::light;
    ChangeStream<AppearanceName> m_changes;
};

} // namespace platform
