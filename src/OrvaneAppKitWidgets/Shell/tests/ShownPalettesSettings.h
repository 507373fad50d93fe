// The palettes' shown settings for a test's run of the editor: the layers and align palettes read
// the application's own settings, the inspector and the previews the process's standard settings
// when the first window opens; the standard ones are taken back when the test ends, so that later
// tests start without them.
#pragma once

#include "platform/foundation/UserDefaults.h"

#include <string>
#include <vector>

namespace OrvaneShellTests {

class ShownPalettesSettings {
public:
    ShownPalettesSettings(platform::UserDefaults& application, const std::vector<std::string>& keys)
        : m_keys(keys)
    {
        auto& standard = platform::UserDefaults::standard();
        for (const auto& key : m_keys) {
            application.set(key, true);
            if (&standard != &application)
                standard.set(key, true);
        }
    }
    ~ShownPalettesSettings()
    {
        for (const auto& key : m_keys)
            platform::UserDefaults::standard().remove(key);
    }
    ShownPalettesSettings(const ShownPalettesSettings&) = delete;
    ShownPalettesSettings& operator=(const ShownPalettesSettings&) = delete;

private:
    std::vector<std::string> m_keys;
};

} // namespace OrvaneShellTests
