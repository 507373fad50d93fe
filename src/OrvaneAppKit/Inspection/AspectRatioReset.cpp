/*
 * Finds the single selected item that has a natural size, compares its frame's aspect ratio with
 * the natural one and corrects the item when they differ. Both canReset and reset go through
 * target, whose checks keep zero extents out of the divisions that follow, and share one tolerance
 * test, so reset changes nothing when canReset is false. After a change the layout engine is told
 * about it.
 */
#include "OrvaneAppKit/Inspection/AspectRatioReset.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ExactItemType.h"
#include "KQText/TextEngine.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneImageItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/ImageModel.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace OrvaneAppKit::AspectRatioReset {

namespace {

// Relative, not absolute: with a natural size of 200 x 100, a frame of 201 x 100 gives 1.005 and
// is off, one of 200.1 x 100 gives 1.0005 and is not.
constexpr double aspectTolerance = 0.001;

bool offNaturalRatio(const Target& target)
{
    const auto frame = target.item->frame().size;
    const double ratio = (frame.width / frame.height) / (target.natural.width / target.natural.height);
    return std::abs(ratio - 1) >= aspectTolerance;
}

} // namespace

std::optional<Target> target(const OrvaneViewModel& viewModel)
{
    const auto items = SelectionTargets::sharedSelectedItems(viewModel);
    if (items->size() != 1 || !items->front())
        return std::nullopt;
    const auto& item = items->front();
    std::optional<platform::Size> natural;
    const auto& type = exactType(*item);
    if (type == typeid(OrvaneTextItem)) {
        auto measured = static_cast<const OrvaneTextItem&>(*item).textEngine().measuredSize();
        // A text measured with no width still gets a usable ratio; a height of zero is refused
        // below.
        measured.width = std::max(measured.width, 1.0);
        natural = measured;
    } else if (type == typeid(OrvaneImageItem)) {
        if (auto model = static_cast<const OrvaneImageItem&>(*item).model())
            natural = model->naturalSize();
    } else if (type == typeid(OrvaneGroupItem)) {
        natural = item->localBounds().size;
    }
    const auto frame = item->frame().size;
    constexpr double smallest = 1e-6;
    // Written as negated comparisons so that a NaN extent is refused too.
    if (!natural || !(natural->width > smallest) || !(natural->height > smallest) || !(frame.width > smallest)
        || !(frame.height > smallest))
        return std::nullopt;
    return Target {item, *natural};
}

bool canReset(const OrvaneViewModel& viewModel)
{
    auto found = target(viewModel);
    return found && offNaturalRatio(*found);
}

void reset(OrvaneViewModel& viewModel)
{
    auto found = target(viewModel);
    if (!found || !offNaturalRatio(*found))
        return;
    auto& engine = *viewModel.engine();
    const KQCanvasCore::LayoutItems changed {found->item};
    if (auto text = std::dynamic_pointer_cast<OrvaneTextItem>(found->item);
        text && isExactly<OrvaneTextItem>(*text)) {
        const double smaller = std::min(text->scaleX(), text->scaleY());
        text->setScales(smaller, smaller);
    } else {
        auto frame = found->item->frame();
        const double natural = found->natural.width / found->natural.height;
        // With a natural ratio of 2, a 300 x 100 frame becomes 200 x 100 and a 100 x 100 frame
        // becomes 100 x 50, so neither side grows.
        if (frame.size.width / frame.size.height > natural)
            frame.size.width = natural * frame.size.height;
        else
            frame.size.height = frame.size.width / natural;
        found->item->setFrame(frame);
    }
    // Both calls come after the item has its new size, the finishing one last.
    engine.modified(changed);
    engine.finishedModifying(changed);
}

} // namespace OrvaneAppKit::AspectRatioReset
