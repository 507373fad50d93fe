// The editor's own settings (hover highlighting, grid, guides, nudging, corner handles): their
// keys and factory values, and typed readers that fall back and clamp at every read, so a value
// changed in the settings is seen at once and a damaged one never reaches the canvas.
#pragma once

#include "platform/foundation/DefaultsValue.h"
#include "platform/foundation/UserDefaults.h"

#include <cstdint>
#include <string_view>

namespace OrvaneAppKit {

struct GeneralPreferences {
    static constexpr std::string_view highlightPathsOnHoverKey = "ORVHighlightPathsOnHover";
    static constexpr std::string_view outlineInvisibleShapesKey = "ORVOutlineInvisibleShapes";
    static constexpr std::string_view showModifierKeyHintsKey = "ORVShowModifierKeyHints";
    static constexpr std::string_view eraseErasesGridKey = "ORVEraseErasesGrid";
    static constexpr std::string_view scrollWheelZoomsKey = "ORVScrollWheelZooms";
    static constexpr std::string_view gridSpacingKey = "ORVGridSpacing";
    static constexpr std::string_view gridSubdivisionsKey = "ORVGridSubdivisions";
    static constexpr std::string_view centreGuidesOrthogonalKey = "ORVCentreGuidesOrthogonal";
    static constexpr std::string_view centreGuidesDiagonalKey = "ORVCentreGuidesDiagonal";
    static constexpr std::string_view arrowKeyIncrementKey = "ORVArrowKeyIncrement";
    static constexpr std::string_view arrowKeyShiftIncrementKey = "ORVArrowKeyShiftIncrement";
    static constexpr std::string_view showRectangleCornerHandlesKey = "ORVShowRectangleCornerHandles";
    static constexpr std::string_view showPolygonCornerHandlesKey = "ORVShowPolygonCornerHandles";
    static constexpr std::string_view showPathCornerHandlesKey = "ORVShowPathCornerHandles";

    static platform::DefaultsValue::Dictionary factoryDefaults();

    using Defaults = const platform::UserDefaults&;

    static bool highlightPathsOnHover(Defaults defaults = platform::UserDefaults::standard());
    static bool outlineInvisibleShapes(Defaults defaults = platform::UserDefaults::standard());
    static bool showModifierKeyHints(Defaults defaults = platform::UserDefaults::standard());
    static bool eraseErasesGrid(Defaults defaults = platform::UserDefaults::standard());
    static bool centreGuidesOrthogonal(Defaults defaults = platform::UserDefaults::standard());
    static bool centreGuidesDiagonal(Defaults defaults = platform::UserDefaults::standard());
    static bool showRectangleCornerHandles(Defaults defaults = platform::UserDefaults::standard());
    static bool showPolygonCornerHandles(Defaults defaults = platform::UserDefaults::standard());
    static bool showPathCornerHandles(Defaults defaults = platform::UserDefaults::standard());

    // Never below 0.5; a NaN answers the bound.
    static double gridSpacing(Defaults defaults = platform::UserDefaults::standard());
    // Never below 0.01.
    static double arrowKeyIncrement(Defaults defaults = platform::UserDefaults::standard());
    static double arrowKeyShiftIncrement(Defaults defaults = platform::UserDefaults::standard());
    // Rounded half away from zero; 1 for anything below 2; a NaN or a value that is not a number
    // answers 4, and values beyond the integer range saturate.
    static std::int64_t gridSubdivisions(Defaults defaults = platform::UserDefaults::standard());
};

} // namespace OrvaneAppKit
