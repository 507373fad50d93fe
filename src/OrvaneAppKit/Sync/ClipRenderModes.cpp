/*
 * Picks how every clip mask item draws from the scope being edited. The active scope is matched by
 * id against each clip's content and mask slots, and the clip gets an editing mode with one of two
 * shared styles, or the normal mode.
 */
#include "OrvaneAppKit/Sync/ClipRenderModes.h"

#include "KQCanvasCore/Layout/BaseClippingContainerItem.h"
#include "KQCanvasCore/Layout/ExactItemType.h"
#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include <optional>
#include <typeinfo>

namespace OrvaneAppKit::ClipRenderModes {

namespace {

KQCanvasCore::ShapeStyle maskStyle(std::optional<platform::Color> fill)
{
    // The platform's system blue.
    const auto blue = platform::Color::sRGB(0.0, 0.478, 1.0);
    return KQCanvasCore::ShapeStyle(std::move(fill), blue, 1.0, platform::LineCap::butt,
        platform::LineJoin::miter, 10.0, std::nullopt, 0, KQCanvasCore::StrokeAlignment::center,
        KQCanvasCore::FillRule::nonZero);
}

} // namespace

// The style is built on the first call and shared by later ones, so the returned reference stays
// valid.
const KQCanvasCore::ShapeStyle& maskEditingStyle()
{
    static const auto style = maskStyle(platform::Color::sRGB(0.0, 0.478, 1.0, 0.25));
    return style;
}

const KQCanvasCore::ShapeStyle& maskOutlineStyle()
{
    static const auto style = maskStyle(std::nullopt);
    return style;
}

void update(OrvaneViewModel& viewModel)
{
    auto& clips = viewModel.items().clipItemsByID();
    if (clips.isEmpty())
        return;
    std::optional<platform::UUID> active;
    // The type must match exactly; for any other scope the id stays empty.
    if (const auto scope = viewModel.engine()->scopes().currentEditingScope();
        scope && isExactly<KQCanvasCore::ClipSlotItem>(*scope))
        active = scope->id();
    // Each clip is set on every run, so one whose slot is no longer edited returns to normal.
    for (const auto& [id, clip] : clips) {
        if (active == clip->contentSlotID())
            clip->setRenderMode(KQCanvasCore::ClipRenderMode::editingContent(maskOutlineStyle()));
        else if (active == clip->maskSlotID())
            clip->setRenderMode(KQCanvasCore::ClipRenderMode::editingMask(maskEditingStyle()));
        else
            clip->setRenderMode(KQCanvasCore::ClipRenderMode::normal());
    }
}

} // namespace OrvaneAppKit::ClipRenderModes
