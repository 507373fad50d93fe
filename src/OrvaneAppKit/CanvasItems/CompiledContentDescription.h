// The render description of compiled content (a proxied alternate, a source layer of a proxy, a
// slash): a flat list of filled outlines in drawing order, some of which erase, with the colour an
// erase shows, whether erasing clears pixels instead, and the grid to redraw over erased areas.
// The same entries answer hit tests, so clicks in erased holes miss.
#pragma once

#include "KQCanvasCore/Render/RenderDescription.h"
#include "KQFile/ModelID.h"
#include "OrvaneAppKit/CanvasItems/KnockoutPathDescription.h"
#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Compile/InkSteps.h"
#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Size.h"

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace KQCanvasCore {
class BaseLayoutEngine;
}

namespace OrvaneAppKit {

class CompiledContentDescription final : public KQCanvasCore::RenderDescription {
public:
    // One filled path: erasing ones show the erase colour, coloured ones their colour. Entries
    // whose alpha is 0 or less are neither drawn nor hit.
    struct Simple {
        platform::GraphicsPath path;
        std::optional<platform::Color> colour;
        bool erases = false;
        double alpha = 1;
    };
    // A composite layer drawn as one unit: its erasing steps clear what its earlier steps drew.
    struct Unit {
        std::vector<OrvaneCore::InkPathStep> steps;
        std::optional<platform::Color> colour;
        double alpha = 1;
    };
    using Entry = std::variant<Simple, Unit>;
    using PathTransform = std::function<platform::GraphicsPath(const platform::GraphicsPath&)>;
    using AlphaProvider = std::function<double(const std::optional<KQFile::ModelID>&)>;

    CompiledContentDescription(std::vector<Entry> entries, platform::Color eraseColour, bool erasesByClearing,
        std::optional<GridOverErase> gridOverErase, platform::Rect bounds);

    // The entries of compiled layers under a presentation; with a unit paint the whole content is
    // drawn in that one paint (nothing when it paints nothing in the rendering mode).
    static std::vector<Entry> entries(const std::vector<OrvaneCore::CompiledSFLayer>& layers,
        const std::optional<OrvaneCore::Paint>& unitPaint,
        const OrvaneCore::PresentationContext& presentation, const PathTransform& transform,
        const AlphaProvider& alpha);
    // The last entry covering the point decides; erasing ones make it miss.
    static bool contains(const std::vector<Entry>& entries, platform::Point point);
    // The affine transform as a path transform.
    static PathTransform mapping(const platform::AffineTransform& transform);

    // What an item showing compiled content hands the canvas: the layers mapped into its local
    // coordinates, coloured by the engine's resolved presentation, dimmed by its variable preview,
    // bounded by the frame's size.
    static std::shared_ptr<const CompiledContentDescription> forItem(
        const KQCanvasCore::BaseLayoutEngine& engine, const std::vector<OrvaneCore::CompiledSFLayer>& layers,
        const std::optional<OrvaneCore::Paint>& unitPaint, const platform::AffineTransform& contentToLocal,
        platform::Size frameSize);
    // Whether the point hits the layers the transform places in an item, under the engine's
    // resolved presentation: erased holes miss; a variable preview dims content but never makes it
    // miss.
    static bool itemContains(const KQCanvasCore::BaseLayoutEngine& engine,
        const std::vector<OrvaneCore::CompiledSFLayer>& layers,
        const std::optional<OrvaneCore::Paint>& unitPaint, const platform::AffineTransform& contentToItem,
        platform::Point point);

    const std::vector<Entry>& entries() const { return m_entries; }
    const platform::Color& eraseColour() const { return m_eraseColour; }
    bool erasesByClearing() const { return m_erasesByClearing; }
    const std::optional<GridOverErase>& gridOverErase() const { return m_gridOverErase; }

    void draw(platform::GraphicsContext& in) const override;
    platform::Rect bounds() const override { return m_bounds; }
    KQCanvasCore::RenderDescriptionRef applying(
        const KQCanvasCore::CanvasTransform& transform) const override;

private:
    void drawUnit(platform::GraphicsContext& in, const Unit& unit) const;
    void drawSimple(platform::GraphicsContext& in, const Simple& simple) const;

    std::vector<Entry> m_entries;
    platform::Color m_eraseColour;
    bool m_erasesByClearing;
    std::optional<GridOverErase> m_gridOverErase;
    platform::Rect m_bounds;
};

} // namespace OrvaneAppKit
