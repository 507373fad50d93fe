// The editor's side of SVG and PDF export: text becomes filled glyph outlines, proxies, slashes and
// adornments the filled outlines of their compiled content, and shapes take the fill, stroke and
// dashes the editor resolves at the presented weight and mode. What the vector formats cannot show
// (knockouts, erase paints, mirrored erases) is left out and named once in the warnings. Main thread.
#pragma once

#include "KQCanvasSVG/Canvas/VectorExportMapper.h"

#include <string>
#include <vector>

namespace OrvaneAppKit {

class OrvaneVectorExportMapper final : public KQCanvasSVG::VectorExportMapper {
public:
    static constexpr const char* knockoutWarning
        = "Knockout (clear-behind) has no SVG equivalent; shapes were exported without it.";
    static constexpr const char* erasePaintWarning
        = "An erase paint has no SVG equivalent; erasing fills/strokes were exported as empty.";
    static constexpr const char* mirroredEraseWarning
        = "A mirrored layer's erase has no SVG equivalent; it was exported without the erase.";

    std::optional<KQVectorScene::VectorGraphic> graphic(
        const KQCanvasCore::LayoutItem& item, KQCanvasCore::BaseLayoutEngine& engine) override;
    KQVectorScene::VectorGraphic decorate(KQVectorScene::VectorGraphic graphic,
        const KQCanvasCore::LayoutItem& item, KQCanvasCore::BaseLayoutEngine& engine) override;

    // Each text once, in the order first met.
    const std::vector<std::string>& warnings() const { return m_warnings; }

private:
    void addWarning(const std::string& text);

    std::vector<std::string> m_warnings;
};

} // namespace OrvaneAppKit
