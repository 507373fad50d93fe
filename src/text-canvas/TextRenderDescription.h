// How a text item takes part in the canvas's display list: its text engine drawn scaled by the
// item's horizontal and vertical scale and placed by a transform.
#pragma once

#include "KQCanvasCore/Render/RenderDescription.h"
#include "KQText/TextEngine.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Size.h"

#include <memory>

namespace KQTextCanvas {

class TextRenderDescription final : public KQCanvasCore::RenderDescription {
public:
    // The engine is shared with its item, never copied.
    TextRenderDescription(std::shared_ptr<const KQText::TextEngine> engine, platform::Size naturalSize,
        double scaleX, double scaleY, platform::AffineTransform transform = {});

    const std::shared_ptr<const KQText::TextEngine>& engine() const { return m_engine; }
    platform::Size naturalSize() const { return m_naturalSize; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    platform::Size scaledSize() const;

    void draw(platform::GraphicsContext& in) const override;
    // The box of the scaled text box mapped by the transform.
    platform::Rect bounds() const override;
    // The own transform followed by the given one; an equal copy for a mapping that is not affine.
    KQCanvasCore::RenderDescriptionRef applying(const KQCanvasCore::CanvasTransform& mapping) const override;

    // The same engine object and equal values.
    friend bool operator==(const TextRenderDescription& a, const TextRenderDescription& b)
    {
        return a.m_engine == b.m_engine && a.m_naturalSize == b.m_naturalSize && a.m_scaleX == b.m_scaleX
            && a.m_scaleY == b.m_scaleY && a.transform == b.transform;
    }

private:
    std::shared_ptr<const KQText::TextEngine> m_engine;
    platform::Size m_naturalSize;
    double m_scaleX = 1;
    double m_scaleY = 1;

public:
    platform::AffineTransform transform;
};

} // namespace KQTextCanvas
