// The canvas renderer of a symbol document: the canvas background in the document's colour, the
// grid in a contrasting colour and the sample text beside the symbol under the items, the
// engine's own rendering of items and chrome, and over them the baseline, cap line, centre guides
// and margins, one view point wide (a selected margin two).
#pragma once

#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "OrvaneAppKit/ViewModel/GuideRendererSource.h"

#include <memory>

namespace OrvaneAppKit {

class OrvaneGuideRenderer final : public KQCanvasRenderer::CanvasRenderer {
public:
    OrvaneGuideRenderer();

    void setSource(const std::shared_ptr<GuideRendererSource>& source) { m_source = source; }
    KQCanvasRenderer::ImmediateModeRenderer& base() { return m_base; }

    std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine() const override { return m_engine; }
    void setEngine(const std::shared_ptr<KQCanvasCore::BaseLayoutEngine>& engine) override;
    void render(const KQCanvasRenderer::CanvasRenderPass& pass) override;
    void prepareForMove(const KQCanvasRenderer::CanvasRenderPass& pass) override;
    // The sample text's glyphs in canvas points: capitals as tall as the cap line is above the
    // baseline, standing on the baseline 24 points right of the right margin; none when disabled,
    // empty, without height or without fonts.
    static std::optional<platform::GraphicsPath> sampleTextGlyphs(
        const OrvaneCore::PresentationContext& presentation, const CanvasPresentation::CanvasGuides& guides);

    bool drawsTextCaret() const override { return m_base.drawsTextCaret(); }
    void setDrawsTextCaret(bool draws) override { m_base.setDrawsTextCaret(draws); }

private:
    void drawSampleText(
        const KQCanvasRenderer::CanvasRenderPass& pass, const GuideRendererSource& source) const;
    void drawGuides(const KQCanvasRenderer::CanvasRenderPass& pass, const GuideRendererSource& source) const;

    KQCanvasRenderer::ImmediateModeRenderer m_base;
    std::weak_ptr<GuideRendererSource> m_source;
    std::shared_ptr<KQCanvasCore::BaseLayoutEngine> m_engine;
};

} // namespace OrvaneAppKit
