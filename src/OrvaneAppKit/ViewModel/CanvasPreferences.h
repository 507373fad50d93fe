// The editor preferences a view model reads when it is made: the grid and the arrow-key nudge
// distances. The application's settings provide them; tests and off-screen work give fixed values.
#pragma once

#include <cstdint>

namespace platform {
class UserDefaults;
}

namespace OrvaneAppKit {

struct CanvasPreferenceValues {
    double gridSpacing = 10;
    std::int64_t gridSubdivisions = 4;
    double arrowKeyIncrement = 1;
    double arrowKeyShiftIncrement = 10;
    bool showsModifierKeyHints = true;

    // The distance between grid lines: the spacing over the subdivisions. A subdivision count
    // below 1 counts as 1, so the grid never becomes infinitely wide or loses finite positions.
    double gridLineSpacing() const;

    friend bool operator==(const CanvasPreferenceValues&, const CanvasPreferenceValues&) = default;
};

class CanvasPreferences {
public:
    virtual ~CanvasPreferences() = default;
    virtual CanvasPreferenceValues canvasPreferences() const = 0;
};

// The preferences as stored under "ORVGridSpacing", "ORVGridSubdivisions", "ORVArrowKeyIncrement",
// "ORVArrowKeyShiftIncrement" and "ORVShowModifierKeyHints", each falling back to its factory value.
class StoredCanvasPreferences final : public CanvasPreferences {
public:
    explicit StoredCanvasPreferences(const platform::UserDefaults& defaults)
        : m_defaults(defaults)
    {
    }
    CanvasPreferenceValues canvasPreferences() const override;

private:
    const platform::UserDefaults& m_defaults;
};

// Always the factory values.
class FixedCanvasPreferences final : public CanvasPreferences {
public:
    explicit FixedCanvasPreferences(CanvasPreferenceValues values = {})
        : m_values(values)
    {
    }
    CanvasPreferenceValues canvasPreferences() const override { return m_values; }

private:
    CanvasPreferenceValues m_values;
};

} // namespace OrvaneAppKit
