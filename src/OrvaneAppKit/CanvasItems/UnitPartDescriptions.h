// What a shape or text drawn in its colour-override unit draws for each named part of the unit's
// passes: the knockout gap (its participating areas and the moat around them, erased), its fill
// or stroke area cleared, or its fill and stroke painted opaquely in the unit's colours (the
// unit's opacity is applied once, to the whole pass). Nothing for a part it takes no part in.
#pragma once

#include "KQCanvasCore/Render/RenderPart.h"
#include "OrvaneAppKit/CanvasItems/KnockoutPathDescription.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"

#include <memory>
#include <optional>

namespace OrvaneAppKit {

struct UnitPartDescriptions {
    UnitPartDescriptions() = delete;

    // What every part description of one item shares.
    struct Common {
        // In the item's own coordinates.
        platform::GraphicsPath path;
        // The canvas background of the presentation.
        platform::Color eraseColour = platform::Color::white();
        // The item lies in a layer with a composite paint.
        bool erasesByClearing = false;
        std::optional<GridOverErase> gridOverErase;
    };

    struct ShapeFillets {
        std::optional<platform::GraphicsPath> stroke;
        // Used by the eraser only.
        std::optional<platform::GraphicsPath> moat;
    };

    static std::shared_ptr<KnockoutPathDescription> shape(const ShapeItem::ResolvedAppearance& appearance,
        const Common& common, const ShapeFillets& fillets, const KQCanvasCore::RenderPart& part);
    // A text has a fill only; its eraser reaches the unit container's knockout width.
    static std::shared_ptr<KnockoutPathDescription> text(const std::optional<platform::Color>& fillColour,
        double knockoutWidth, const Common& common, const KQCanvasCore::RenderPart& part);
};

} // namespace OrvaneAppKit
