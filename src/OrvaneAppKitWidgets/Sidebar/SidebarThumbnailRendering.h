// Pictures of compiled symbols for the sidebar and the preset gallery, drawn through the shared
// symbol renderer on the document's canvas colour: a thumbnail shows its alternate through the
// common canvas window (or its own ink fitted, without one); a gallery preview shows its ink
// fitted. Pure and any thread: each call owns the values it is given.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolImage.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "OrvaneCore/Values/RGBAColor.h"
#include "platform/graphics/Image.h"

#include <memory>
#include <optional>
#include <vector>

namespace OrvaneAppKit {
class CompiledSymbol;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

namespace SidebarThumbnailRendering {

// A thumbnail's bitmap is twice its size in points; without a window the ink is fitted into the
// bitmap less a margin of 6 pixels each side.
inline constexpr int thumbnailPixelSide = 168;
inline constexpr double thumbnailFitSide = 156;
inline constexpr int thumbnailPointSide = 84;
inline constexpr int previewPixelSide = 192;
inline constexpr double previewFitSide = 180;
inline constexpr int previewPointSide = 96;

// One alternate's picture to draw: its compile result and the canvas window it is framed by.
struct RenderItem {
    KQFile::ModelID id;
    std::shared_ptr<const CompiledSymbol> symbol;
    std::optional<CompiledSymbolImage::CanvasWindow> window;
};

// White for the system and light schemes (whatever the desktop's appearance), a near black for
// the dark one, the document's own colour, opaque, for a custom one.
OrvaneCore::RGBAColor canvasBackground(const OrvaneCore::PresentationContext& presentation);

// A square bitmap filled with the background and, when the layers have ink at the presentation's
// weight, the symbol drawn at that weight in the presentation's rendering mode and colours; none
// only when the bitmap cannot be made.
std::optional<platform::Image> renderFramed(const std::vector<OrvaneCore::CompiledSFLayer>& layers,
    const OrvaneCore::PresentationContext& presentation, const OrvaneCore::RGBAColor& background,
    const std::optional<CompiledSymbolImage::CanvasWindow>& window, int pixelSide, double fitSide);

// Whether two compile results draw the same picture: the same outlines, paints and erasing in the
// same order. What only writers read (tags, stroke sources, motion groups) is not compared.
bool drawsAlike(
    const std::vector<OrvaneCore::CompiledSFLayer>& a, const std::vector<OrvaneCore::CompiledSFLayer>& b);

std::optional<platform::Image> renderThumbnail(
    const RenderItem& item, const OrvaneCore::PresentationContext& presentation);

} // namespace SidebarThumbnailRendering
} // namespace OrvaneAppKitWidgets
