// The settings a new document starts from (canvas scheme and colours, weight, rendering mode,
// size and sample text), and the presentation built from them for a document that has none.
#pragma once

#include "OrvaneCore/Values/PresentationContext.h"
#include "platform/foundation/DefaultsValue.h"
#include "platform/foundation/UserDefaults.h"

#include <string_view>

namespace OrvaneAppKit {

struct DocumentDefaults {
    static constexpr std::string_view canvasSchemeKey = "ORVDocDefaultCanvasScheme";
    static constexpr std::string_view backgroundKey = "ORVDocDefaultBackground";
    static constexpr std::string_view monochromeKey = "ORVDocDefaultMonochrome";
    static constexpr std::string_view hierarchicalKey = "ORVDocDefaultHierarchical";
    static constexpr std::string_view palettePrimaryKey = "ORVDocDefaultPalettePrimary";
    static constexpr std::string_view paletteSecondaryKey = "ORVDocDefaultPaletteSecondary";
    static constexpr std::string_view paletteTertiaryKey = "ORVDocDefaultPaletteTertiary";
    static constexpr std::string_view tintKey = "ORVDocDefaultTint";
    static constexpr std::string_view sizeKey = "ORVDocDefaultSize";
    static constexpr std::string_view weightKey = "ORVDocDefaultWeight";
    static constexpr std::string_view renderModeKey = "ORVDocDefaultRenderMode";
    static constexpr std::string_view sampleTextEnabledKey = "ORVDocDefaultSampleTextEnabled";
    static constexpr std::string_view sampleTextKey = "ORVDocDefaultSampleText";

    static platform::DefaultsValue::Dictionary factoryDefaults();
};

// The built-in presentation with every field the new-document settings name taken from them;
// indices out of range and colours that do not read keep the built-in values.
OrvaneCore::PresentationContext presentationFromDocumentDefaults(const platform::UserDefaults& defaults);

} // namespace OrvaneAppKit
