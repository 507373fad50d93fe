// How a text item is typed into, stretched, sheared, duplicated, deleted and folded into when its
// container's transform is baked.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ResizeHandle.h"
#include "OrvaneAppKit/CanvasItems/InvertibleShear.h"
#include "OrvaneAppKit/CanvasItems/ModelObjectItemSteps.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "platform/text/UTF16.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OrvaneAppKit {

using KQCanvasCore::TextMovement;
using KQText::TextEngine;

namespace {

// Passes typing, deletion and caret moves to the text engine, which lays the text out unscaled,
// and refits the item's frame after each change to the text. Two scale factors stretch that layout
// into the item's own coordinates: rectangles coming from the engine are multiplied by them, and
// points going to it are divided. Resizing changes these factors, not the font. Baking a
// container's transform folds placement and transform into new factors, a rotation, a horizontal
// shear and a baseline, and writes them to the model.
std::u16string singleLine(const std::string& text)
{
    // Each carriage return or line feed becomes one space, so the length stays the same: "a\r\nb"
    // turns into "a", two spaces, "b".
    std::u16string characters = platform::toUTF16(text);
    std::replace(characters.begin(), characters.end(), u'\n', u' ');
    std::replace(characters.begin(), characters.end(), u'\r', u' ');
    return characters;
}

// A text item is one line: document and vertical movements go to the line's ends.
TextEngine::Movement engineMovement(TextMovement movement)
{
    using Unit = TextEngine::Movement::Unit;
    switch (movement) {
    case TextMovement::backward:
        return {Unit::character, false};
    case TextMovement::forward:
        return {Unit::character, true};
    case TextMovement::wordBackward:
        return {Unit::word, false};
    case TextMovement::wordForward:
        return {Unit::word, true};
    case TextMovement::lineStart:
    case TextMovement::documentStart:
    case TextMovement::lineUp:
        return {Unit::lineBoundary, false};
    case TextMovement::lineEnd:
    case TextMovement::documentEnd:
    case TextMovement::lineDown:
        // The three movements towards the end leave the switch here and share the forward result
        // below.
        break;
    }
    return {Unit::lineBoundary, true};
}

// Keeps a scale usable as a divisor. Zero is read as 1, so a point at 40 stays at 40 instead of
// becoming infinite; a negative scale passes through unchanged.
double nonZero(double scale)
{
    return scale == 0 ? 1 : scale;
}

} // namespace

std::size_t OrvaneTextItem::length() const
{
    return m_textEngine->length();
}

platform::TextRange OrvaneTextItem::selectedRange() const
{
    return m_textEngine->selectedRange();
}

void OrvaneTextItem::setSelectedRange(platform::TextRange range)
{
    m_textEngine->setSelectedRange(range);
}

std::optional<platform::TextRange> OrvaneTextItem::markedRange() const
{
    return m_textEngine->markedRange();
}

std::optional<std::string> OrvaneTextItem::attributedSubstring(platform::TextRange range) const
{
    const auto text = m_textEngine->attributedSubstring(range);
    if (!text)
        return std::nullopt;
    // Only the characters are returned; the engine's attributes are dropped.
    return platform::toUTF8(text->string());
}

void OrvaneTextItem::insertText(const std::string& text, std::optional<platform::TextRange> replacementRange)
{
    // The line breaks go before the engine sees the text, which keeps inserted or pasted text on
    // the item's one line.
    m_textEngine->insertText(singleLine(text), replacementRange);
    fitFrameToText();
}

void OrvaneTextItem::setMarkedText(const std::string& text, platform::TextRange selectedRange,
    std::optional<platform::TextRange> replacementRange)
{
    m_textEngine->setMarkedText(platform::toUTF16(text), selectedRange, replacementRange);
    // The frame follows the text during composition too, before the marked text is confirmed.
    fitFrameToText();
}

void OrvaneTextItem::unmarkText()
{
    m_textEngine->unmarkText();
    fitFrameToText();
}

void OrvaneTextItem::deleteBackward()
{
    m_textEngine->deleteBackward();
    fitFrameToText();
}

void OrvaneTextItem::deleteForward()
{
    m_textEngine->deleteForward();
    fitFrameToText();
}

void OrvaneTextItem::deleteWordBackward()
{
    m_textEngine->deleteWordBackward();
    fitFrameToText();
}

void OrvaneTextItem::deleteWordForward()
{
    m_textEngine->deleteWordForward();
    fitFrameToText();
}

void OrvaneTextItem::deleteToBeginningOfLine()
{
    m_textEngine->deleteToBeginningOfLine();
    fitFrameToText();
}

void OrvaneTextItem::deleteToEndOfLine()
{
    m_textEngine->deleteToEndOfLine();
    fitFrameToText();
}

void OrvaneTextItem::moveCaret(TextMovement movement, bool extending)
{
    // Moving the caret or extending the selection leaves the text as it is, so the frame needs no
    // refit.
    m_textEngine->moveCaret(engineMovement(movement), extending);
}

// Takes a rectangle from the engine's unscaled layout to the item's coordinates, scaling about the
// origin. With scales 2 and 3, a 10 by 20 rectangle at (5, 1) becomes 20 by 60 at (10, 3).
platform::Rect OrvaneTextItem::scaledRect(platform::Rect rect) const
{
    return platform::Rect::make(rect.origin.x * m_scaleX, rect.origin.y * m_scaleY,
        rect.size.width * m_scaleX, rect.size.height * m_scaleY);
}

platform::Rect OrvaneTextItem::caretRect(std::size_t characterOffset) const
{
    return scaledRect(m_textEngine->caretRect(characterOffset));
}

std::vector<platform::Rect> OrvaneTextItem::selectionRects() const
{
    std::vector<platform::Rect> rects = m_textEngine->selectionRects();
    for (auto& rect : rects)
        rect = scaledRect(rect);
    return rects;
}

// The inverse of scaledRect for a point: at a horizontal scale of 2, x = 30 asks the engine about
// x = 15. Both mappings must change together, or clicks land away from the drawn caret.
std::size_t OrvaneTextItem::characterOffset(platform::Point point) const
{
    return m_textEngine->characterOffset({point.x / nonZero(m_scaleX), point.y / nonZero(m_scaleY)});
}

platform::TextRange OrvaneTextItem::wordRange(std::size_t offset) const
{
    return m_textEngine->wordRange(offset);
}

platform::TextRange OrvaneTextItem::paragraphRange(std::size_t offset) const
{
    return m_textEngine->paragraphRange(offset);
}

bool OrvaneTextItem::isBeingEdited(const KQCanvasCore::BaseLayoutEngine& engine) const
{
    const auto editor = engine.textEditing().activeTextEditor();
    // Compares identity, not content. The cast gives null when the active editor is some other
    // kind of item, and null never equals this.
    return editor && dynamic_cast<const OrvaneTextItem*>(editor.get()) == this;
}

std::vector<KQCanvasCore::HandleRef> OrvaneTextItem::handles(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    // No grips are offered while the text is being typed into; they return when editing ends.
    if (isBeingEdited(engine))
        return {};
    return HandleProvider::handles(engine);
}

std::unordered_set<KQCanvasCore::ResizeHandle> OrvaneTextItem::supportedResizeHandles() const
{
    return {KQCanvasCore::allResizeHandles.begin(), KQCanvasCore::allResizeHandles.end()};
}

// Turns the proposed frame into scale factors and returns the frame with its minimum sides
// applied; setting that frame is left to the caller. Text measuring 50 by 20 in a 100 by 10 frame
// gets scales 2 and 0.5.
std::optional<platform::Rect> OrvaneTextItem::proposeResize(
    const platform::Rect& frame, KQCanvasCore::ResizeHandle, KQCanvasCore::BaseLayoutEngine&)
{
    const platform::Size measured = m_textEngine->measuredSize();
    // Without a height there is nothing to divide by, so the proposal is refused and both scales
    // keep their values.
    if (measured.height <= 1e-6)
        return std::nullopt;
    // NaN, negative and small sides all become 4, which keeps both scales above zero.
    auto side = [](double value) { return std::isnan(value) ? 4.0 : std::max(4.0, value); };
    const double width = side(frame.size.width);
    const double height = side(frame.size.height);
    // Empty text can measure zero wide, so the divisor is at least 1. The other places that derive
    // or draw with this scale use the same floor and must stay in step.
    m_scaleX = width / std::max(1.0, measured.width);
    m_scaleY = height / measured.height;
    return platform::Rect::make(frame.origin.x, frame.origin.y, width, height);
}

// Derives the scales from the restored frame instead of from saved values, so the text must still
// measure as it did before the resize. There is no minimum side here, and text without height
// keeps its vertical scale.
void OrvaneTextItem::revertResize(const platform::Rect& frame, KQCanvasCore::BaseLayoutEngine&)
{
    const platform::Size measured = m_textEngine->measuredSize();
    setFrame(frame);
    m_scaleX = frame.size.width / std::max(1.0, measured.width);
    if (measured.height > 1e-6)
        m_scaleY = frame.size.height / measured.height;
}

std::optional<KQCanvasCore::ShearFactors> OrvaneTextItem::proposeShear(
    KQCanvasCore::ShearFactors shear, KQCanvasCore::BaseLayoutEngine&)
{
    return invertibleShear(shear);
}

bool OrvaneTextItem::isAtNaturalSize() const
{
    // The tolerance absorbs rounding from dividing frame by measured size: 1.0000005 counts as
    // natural, 1.00001 does not.
    return std::abs(m_scaleX - 1) <= 1e-6 && std::abs(m_scaleY - 1) <= 1e-6;
}

void OrvaneTextItem::resetToNaturalSize()
{
    m_scaleX = 1;
    m_scaleY = 1;
    fitFrameToText();
}

std::shared_ptr<KQCanvasCore::LayoutItem> OrvaneTextItem::duplicate(KQCanvasCore::BaseLayoutEngine& engine)
{
    const auto model = m_model.lock();
    if (!model)
        return nullptr;
    return addProvisionalDuplicate(*model, engine, [&](const std::shared_ptr<OrvaneCore::ShapeModel>& clone) {
        auto copy = std::make_shared<OrvaneTextItem>(clone, parentContainerID(), m_composedWeight);
        // The item reaches its model through a reference that has to be locked, so the copy also
        // holds the clone itself to keep it alive.
        copy->m_ownedClone = clone;
        return copy;
    });
}

void OrvaneTextItem::prepareForDeletion(KQCanvasCore::BaseLayoutEngine&)
{
    deleteFromItsCollection(m_model);
}

// Replaces the container's transform by values the model can hold. It follows the frame's corners
// through the item's placement and the transform, then splits the resulting parallelogram into
// width, height, rotation and horizontal shear. It reports true even when it leaves the model
// alone because the model is gone or the result has no area.
bool OrvaneTextItem::bakeContainerTransform(const platform::AffineTransform& transform)
{
    const auto model = m_model.lock();
    if (!model)
        return true;
    const platform::Rect bounds = frame();
    const platform::AffineTransform m = placement().ownMatrix(localBounds()).concatenating(transform);
    // Three corners are enough, since an affine transform maps the frame to a parallelogram. u is
    // the image of its top edge, v of its left edge.
    const platform::Point p0 = m.apply(bounds.origin);
    const platform::Point p1
        = m.apply(platform::Point {bounds.origin.x + bounds.size.width, bounds.origin.y});
    const platform::Point p2
        = m.apply(platform::Point {bounds.origin.x, bounds.origin.y + bounds.size.height});
    const platform::Point u {p1.x - p0.x, p1.y - p0.y};
    const platform::Point v {p2.x - p0.x, p2.y - p0.y};
    const double w = std::hypot(u.x, u.y);
    // A collapsed width gives no direction to divide out, so this has to come before n is
    // computed.
    if (w <= 1e-9)
        return true;
    const platform::Point n {u.x / w, u.y / w};
    // The part of v perpendicular to the text's direction. It turns negative when the transform
    // mirrors the frame, and h takes its size so that the vertical scale stays positive.
    const double signedHeight = n.x * v.y - n.y * v.x;
    const double h = std::abs(signedHeight);
    if (h <= 1e-9)
        return true;
    const double rotation = std::atan2(u.y, u.x);
    // How far v leans along the text per unit of height. With u = (20, 0) and v = (5, 10), w is
    // 20, h is 10, the rotation is 0 and the shear is 5 / 10 = 0.5. Dividing by the signed height
    // gives v and -v the same shear, as they span the same parallelogram about the centre.
    const double shear = (n.x * v.x + n.y * v.y) / signedHeight;
    const platform::Point centre {p0.x + (u.x + v.x) / 2, p0.y + (u.y + v.y) / 2};

    const platform::Size measured = m_textEngine->measuredSize();
    const double offset = m_textEngine->firstBaselineOffset();
    m_scaleX = w / std::max(1.0, measured.width);
    m_scaleY = measured.height <= 1e-9 ? 1 : h / measured.height;
    const double f = alignmentFactor();

    OrvaneCore::TextGeometry geometry;
    geometry.string = platform::toUTF8(m_textEngine->attributedString().string());
    const platform::Font font = currentFont();
    if (!font.familyName().empty())
        geometry.fontFamily = font.familyName();
    geometry.fontSize = font.pointSize();
    // The baseline is given as if the text stood upright about the centre, with rotation and shear
    // stored separately. With centre (12.5, 5), w = 20, h = 10, f = 0, offset 8 and vertical scale
    // 0.5, it is (2.5, 4).
    geometry.baseline = {centre.x - w / 2 + f * w, centre.y - h / 2 + offset * m_scaleY};
    geometry.scaleX = m_scaleX;
    geometry.scaleY = m_scaleY;
    // The geometry is replaced as a whole, so the styling is carried over from the old one. The
    // local copy keeps the pointer taken from it valid.
    const OrvaneCore::ShapeGeometry current = model->geometry();
    if (const auto* text = current.as<OrvaneCore::TextGeometry>())
        geometry.styling = text->styling;
    model->setGeometry(OrvaneCore::ShapeGeometry::text(geometry));
    model->setRotation(rotation);
    model->setShearX(shear);
    // Rotation and horizontal shear already describe the whole parallelogram, so an old vertical
    // shear must not be applied on top.
    model->setShearY(0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The centre is stored only when there is a rotation or shear to apply about it; otherwise
    // both coordinates are NaN.
    model->setRotationCenter(rotation == 0 && shear == 0 ? platform::Point {nan, nan} : centre);
    return true;
}

} // namespace OrvaneAppKit
