/*
 * Adds selection, cursor feedback and drop handling to the base guide drag, to which press, drag
 * and cancel are forwarded. During the drag the cursor changes only when the pointer crosses the
 * edge of the visible canvas, a state kept between events. The release decides afresh from its own
 * point whether the guide stays.
 */
#include "OrvaneAppKit/Interaction/OrvaneGuideDragContext.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

namespace OrvaneAppKit {

using KQCanvasCore::CursorType;
using Kind = KQCanvasCore::CursorType::Kind;

// The base class is initialised before the members, so guide is still intact there and is moved
// from only afterwards.
OrvaneGuideDragContext::OrvaneGuideDragContext(std::shared_ptr<OrvaneGuideItem> guide,
    std::weak_ptr<OrvaneViewModel> viewModel, GuideDeleter deleteGuide)
    : GuideDragContext(guide)
    , m_orvaneGuide(std::move(guide))
    , m_viewModel(std::move(viewModel))
    , m_deleteGuide(std::move(deleteGuide))
{
}

void OrvaneGuideDragContext::setCursor(CursorType cursor, KQCanvasCore::BaseLayoutEngine& engine)
{
    if (m_cursor == cursor)
        return;
    m_cursor = cursor;
    engine.invalidateCursor();
}

void OrvaneGuideDragContext::mouseDown(platform::Point point, KQCanvasCore::EventModifiers modifiers,
    int clickCount, KQCanvasCore::BaseLayoutEngine& engine)
{
    // A guide without an identifier leaves the selection as it was.
    if (const auto viewModel = m_viewModel.lock(); viewModel && m_orvaneGuide->guideID())
        viewModel->presentation().selectGuide(
            CanvasPresentation::GuideSelection::userGuide(*m_orvaneGuide->guideID()));
    GuideDragContext::mouseDown(point, modifiers, clickCount, engine);
}

void OrvaneGuideDragContext::mouseDragged(
    platform::Point point, KQCanvasCore::EventModifiers modifiers, KQCanvasCore::BaseLayoutEngine& engine)
{
    GuideDragContext::mouseDragged(point, modifiers, engine);
    const bool outside = !engine.visibleCanvasRect().contains(point);
    if (outside == m_wasOutside)
        return;
    m_wasOutside = outside;
    if (outside)
        setCursor(CursorType::make(Kind::operationNotAllowed), engine);
    else if (m_orvaneGuide->orientation() == OrvaneGuideItem::Orientation::vertical)
        setCursor(CursorType::make(Kind::resizeEastWest), engine);
    else
        setCursor(CursorType::make(Kind::resizeNorthSouth), engine);
}

void OrvaneGuideDragContext::mouseUp(
    platform::Point point, KQCanvasCore::EventModifiers, KQCanvasCore::BaseLayoutEngine& engine)
{
    // Reset before the early returns, so that a click without movement also ends with the arrow.
    setCursor(CursorType::make(Kind::arrow), engine);
    if (!didMove())
        return;
    if (engine.visibleCanvasRect().contains(point)) {
        engine.finish({{m_orvaneGuide}, "Move Guide"});
        return;
    }
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return;
    // An identifier marks a guide of the document, which goes through the deleter; without one the
    // item is taken straight out of the engine.
    if (const auto& id = m_orvaneGuide->guideID()) {
        if (m_deleteGuide)
            m_deleteGuide(*viewModel, *id);
    } else {
        viewModel->engine()->remove({m_orvaneGuide});
    }
}

void OrvaneGuideDragContext::cancel(KQCanvasCore::BaseLayoutEngine& engine)
{
    setCursor(CursorType::make(Kind::arrow), engine);
    GuideDragContext::cancel(engine);
}

} // namespace OrvaneAppKit
