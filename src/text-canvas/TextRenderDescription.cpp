/*
 * Draws a text engine's content scaled and then placed by a transform, and reports the box this
 * covers. The description does not change when mapped: applying returns a new one that shares the
 * engine.
 */
#include "text-canvas/TextRenderDescription.h"

namespace KQTextCanvas {

TextRenderDescription::TextRenderDescription(std::shared_ptr<const KQText::TextEngine> engine,
    platform::Size naturalSize, double scaleX, double scaleY, platform::AffineTransform transform)
    : m_engine(std::move(engine))
    , m_naturalSize(naturalSize)
    , m_scaleX(scaleX)
    , m_scaleY(scaleY)
    , transform(transform)
{
}

platform::Size TextRenderDescription::scaledSize() const
{
    return {m_naturalSize.width * m_scaleX, m_naturalSize.height * m_scaleY};
}

void TextRenderDescription::draw(platform::GraphicsContext& in) const
{
    in.saveState();
    // The transform goes in before the scale, so the scale acts on the text first and leaves the
    // translation alone: with scale 2 and a shift of 5, x = 40 lands at 85.
    in.concatenate(transform);
    // Written so that a scale that is not a number also takes this branch.
    if (!(m_scaleX == 1) || !(m_scaleY == 1))
        in.scale(m_scaleX, m_scaleY);
    // Without an engine nothing is drawn, but the saved state is still restored.
    if (m_engine)
        m_engine->draw(in, {0, 0});
    in.restoreState();
}

platform::Rect TextRenderDescription::bounds() const
{
    const platform::Size size = scaledSize();
    return platform::Rect::make(0, 0, size.width, size.height).applying(transform);
}

KQCanvasCore::RenderDescriptionRef TextRenderDescription::applying(
    const KQCanvasCore::CanvasTransform& mapping) const
{
    auto mapped = std::make_shared<TextRenderDescription>(*this);
    if (const auto affine = mapping.affine())
        mapped->transform = transform.concatenating(*affine);
    return mapped;
}

} // namespace KQTextCanvas
