// Writes the compiled layers of one alternate as the symbol template SVG that the system's symbol
// tools read (notes, guides, one glyph per weight and scale, layer annotations, rotation anchors),
// and one glyph at one weight and size as a stand-alone SVG with the metrics of a catalog entry.
#pragma once

#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Template/SFGlyphWeight.h"
#include "OrvaneCore/Template/SFMasterSet.h"
#include "OrvaneCore/Template/SFSymbolDefaults.h"
#include "OrvaneCore/Template/SFTemplateVersion.h"
#include "OrvaneCore/Values/Weighted.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

struct SFSymbolSVGWriter {
    // One written glyph with what a compiled catalog needs to place it.
    struct Master {
        std::string svg;
        // From the frame's bottom edge up to the baseline, as if scaled about the cap band's middle.
        double baseline = 0;
        // The editor's cap height, unscaled.
        double capline = 0;
        platform::Size canvas;
        double referencePointSize = 0;
        double insetTop = 0;
        double insetLeft = 0;
        double insetBottom = 0;
        double insetRight = 0;
    };

    SFTemplateVersion templateVersion = defaultTemplateVersion;

    explicit SFSymbolSVGWriter(SFTemplateVersion templateVersion = defaultTemplateVersion)
        : templateVersion(templateVersion)
    {
    }

    // The complete template, ending with a line feed. Margins, baseline, capline and the anchor
    // are in editor coordinates (y down); an empty list of layers still gives a whole document.
    std::string svg(const std::vector<CompiledSFLayer>& layers, const std::string& name,
        const Weighted<double>& leftMargin, const Weighted<double>& rightMargin, double baseline,
        double capline, const SFSymbolDefaults& defaults,
        const std::optional<Weighted<platform::Point>>& rotationAnchor, SFMasterSet masterSet) const;

    // One glyph scaled by sizeScale about the origin, framed by its ink or by canvasFrame.
    Master masterSVG(const std::vector<CompiledSFLayer>& layers, SFGlyphWeight weight, double sizeScale,
        double editorBaseline, double editorCapline, double editorLeftMargin, double editorRightMargin,
        const SFSymbolDefaults& defaults, const std::optional<platform::Point>& rotationAnchor,
        const std::optional<platform::Rect>& canvasFrame) const;

    // The frame masterSVG takes without a canvas frame: the union of the scaled outlines' path
    // bounding boxes, or (0, 0, 1, 1) without ink.
    static platform::Rect inkBox(
        const std::vector<CompiledSFLayer>& layers, SFGlyphWeight weight, double sizeScale);

    // "Regular-S".
    static std::string cellID(SFGlyphWeight weight, Scale scale);
};

} // namespace OrvaneCore
