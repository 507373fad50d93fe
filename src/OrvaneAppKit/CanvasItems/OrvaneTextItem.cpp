/*
 * Turns a text geometry into a laid-out engine with a frame, and the edited item back into a
 * geometry. What stays fixed is the anchor, a point on the first baseline at the alignment's
 * fraction of the width: anchoredFrame derives the frame from it and anchorPoint recovers it, so a
 * new text, scale or alignment can be refitted without drift. Loading builds the engine, takes the
 * scales and alignment, and then places the frame, which needs all of them. writeBack reads the
 * item through textGeometry and writes either across the weights or to the composed one, depending
 * on the model's link setting.
 */
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/FrozenObject.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/TurnAndShearFields.h"
#include "OrvaneAppKit/TextStyling/ArchivedRichText.h"
#include "OrvaneAppKit/TextStyling/TextStylingBridge.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"
#include "OrvaneCore/Shape/ShapeModelTextStyling.h"
#include "platform/text/FontDatabase.h"
#include "platform/text/UTF16.h"

#include <algorithm>

namespace OrvaneAppKit {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::TextAlignment;
using OrvaneCore::TextGeometry;
using OrvaneCore::Weight;

namespace {

// Fetched on the first call and kept, so later calls share one database.
const platform::FontDatabase& fonts()
{
    static const platform::FontDatabase database = platform::FontDatabase::shared().value();
    return database;
}

// The share of the width that lies left of the anchor. Alignments not named here count as left.
double factor(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::center:
        return 0.5;
    case TextAlignment::right:
        return 1;
    default:
        return 0;
    }
}

// The alignment is one for all weights: the regular geometry's.
TextAlignment sharedAlignment(const ShapeModel& model)
{
    const ShapeGeometry regular = model.geometry(Weight::regular);
    const auto* text = regular.as<TextGeometry>();
    return text && text->styling ? text->styling->alignment : TextAlignment::left;
}

// Lets the constructor lay out something even when the weight's geometry is not text; update
// leaves the item's layout as it is in that case.
TextGeometry textOrDefault(const ShapeGeometry& geometry)
{
    if (const auto* text = geometry.as<TextGeometry>())
        return *text;
    return OrvaneTextItem::defaultGeometry();
}

// Where a character's attributes and the defaults both have a key, the character's value wins.
KQText::TextAttributes mergedDefaults(const KQText::AttributedText& text)
{
    // Reads the attributes at offset 0, so callers make sure first that the text is not empty.
    KQText::TextAttributes attributes = OrvaneTextItem::defaultTextAttributes();
    for (const auto& [key, value] : text.attributes(0).values)
        attributes.set(key, value);
    return attributes;
}

// Places scaled text so that its anchor falls on the given baseline point. Text measured 200 by 80
// with a baseline offset of 60, centred on (300, 100) at scales 2 and 1, gets width 400, x 300 -
// 200 = 100 and y 100 - 60 = 40. The minimum measured width of 1 gives empty text a frame that is
// not zero wide.
platform::Rect anchoredFrame(const KQText::TextEngine& engine, platform::Point baseline, double scaleX,
    double scaleY, double alignment)
{
    const platform::Size measured = engine.measuredSize();
    const double width = scaleX * std::max(1.0, measured.width);
    const double height = scaleY * measured.height;
    return platform::Rect::make(
        baseline.x - alignment * width, baseline.y - engine.firstBaselineOffset() * scaleY, width, height);
}

} // namespace

KQText::TextAttributes OrvaneTextItem::defaultTextAttributes()
{
    KQText::TextAttributes attributes;
    attributes.set(KQText::TextAttributeKey::font, fonts().systemFont(defaultFontSize));
    attributes.set(KQText::TextAttributeKey::foregroundColor, platform::Color::black());
    return attributes;
}

TextGeometry OrvaneTextItem::defaultGeometry()
{
    TextGeometry geometry;
    geometry.fontSize = defaultFontSize;
    return geometry;
}

// Archived rich text comes first. When it cannot be read or is empty, the plain string is laid out
// in a single font instead.
std::shared_ptr<KQText::TextEngine> OrvaneTextItem::makeTextEngine(const TextGeometry& geometry)
{
    if (geometry.richTextData) {
        if (auto archived = unarchivedAttributedText(*geometry.richTextData, fonts());
            archived && !archived->isEmpty()) {
            // Worked out before the text is moved into the engine, as it reads that text.
            KQText::TextAttributes defaults = mergedDefaults(*archived);
            return std::make_shared<KQText::TextEngine>(std::move(*archived), std::move(defaults), fonts());
        }
    }
    std::optional<platform::Font> font;
    // Tries the family at the size, then its regular upright face, then the system font at the
    // same size, so a font is set by the time it is dereferenced below.
    if (geometry.fontFamily) {
        font = fonts().font(*geometry.fontFamily, geometry.fontSize);
        if (!font)
            font = fonts().font(*geometry.fontFamily, platform::FontWeight::regular,
                platform::FontSlant::upright, geometry.fontSize);
    }
    if (!font)
        font = fonts().systemFont(geometry.fontSize);
    const KQText::TextAttributes attributes
        = defaultTextAttributes().with(KQText::TextAttributeKey::font, *font);
    return std::make_shared<KQText::TextEngine>(
        KQText::AttributedText(platform::toUTF16(geometry.string), attributes), attributes, fonts());
}

// Archived text in the given geometry bypasses the shared styling. Without it, the string and
// styling come from the model's shared geometry, resolved for the weight; if there is no styling
// or the styled text is empty, the given geometry is laid out by itself.
std::shared_ptr<KQText::TextEngine> OrvaneTextItem::makeTextEngine(
    const ShapeModel& model, Weight weight, const TextGeometry& geometry)
{
    if (geometry.richTextData)
        return makeTextEngine(geometry);
    // Held in a local because the pointer taken from it on the next line is used further down.
    const ShapeGeometry shared = model.geometry();
    const auto* regular = shared.as<TextGeometry>();
    if (regular && regular->styling) {
        KQText::AttributedText text
            = attributedText(regular->string, *regular->styling, weight, defaultTextAttributes(), fonts());
        if (!text.isEmpty()) {
            KQText::TextAttributes defaults = mergedDefaults(text);
            return std::make_shared<KQText::TextEngine>(std::move(text), std::move(defaults), fonts());
        }
    }
    return makeTextEngine(geometry);
}

std::optional<platform::Rect> OrvaneTextItem::textFrame(const ShapeModel& model, Weight weight)
{
    const ShapeGeometry geometry = model.geometry(weight);
    const auto* text = geometry.as<TextGeometry>();
    if (!text)
        return std::nullopt;
    const auto engine = makeTextEngine(model, weight, *text);
    return anchoredFrame(*engine, text->baseline, text->scaleX, text->scaleY, factor(sharedAlignment(model)));
}

platform::GraphicsPath OrvaneTextItem::outlinePath(
    const ShapeModel& model, Weight weight, const TextGeometry& geometry)
{
    const auto engine = makeTextEngine(model, weight, geometry);
    const platform::Rect frame = anchoredFrame(
        *engine, geometry.baseline, geometry.scaleX, geometry.scaleY, factor(sharedAlignment(model)));
    // The engine's glyphs are unscaled while the frame already counts the scales in, so the scales
    // are meant for the glyphs and not for the frame's origin.
    return engine->glyphPath().transformed(
        platform::AffineTransform::translation(frame.origin.x, frame.origin.y)
            .scaledBy(geometry.scaleX, geometry.scaleY));
}

// Leaves the text engine null. Whoever uses this constructor must set one before placing the frame
// or asking for the anchor, since both dereference it.
OrvaneTextItem::OrvaneTextItem(platform::UUID id, platform::UUID parentContainerID)
    : LayoutItem(id, platform::Rect::make(0, 0, 0, 0), parentContainerID)
{
}

OrvaneTextItem::OrvaneTextItem(
    const std::shared_ptr<ShapeModel>& model, platform::UUID parentContainerID, Weight weight)
    : OrvaneTextItem(model->id().uuid, parentContainerID)
{
    m_model = model;
    m_composedWeight = weight;
    setLocked(model->isLocked());
    setHidden(!model->isVisible());
    load(*model, weight, textOrDefault(model->geometry(weight)));
}

std::shared_ptr<OrvaneTextItem> OrvaneTextItem::makeFresh(
    platform::Point point, platform::UUID parentContainerID)
{
    auto model = std::make_shared<ShapeModel>(KQFile::ModelID::random(ShapeModel::modelType()));
    TextGeometry geometry = defaultGeometry();
    geometry.baseline = point;
    model->setGeometry(ShapeGeometry::text(geometry));
    model->setName("Text");
    model->setFill(OrvaneCore::Paint::defaultPaint());
    model->setStroke(OrvaneCore::StrokeStyle(OrvaneCore::Paint::noneEverywhere(),
        OrvaneCore::StrokeStyle::defaultWidths(), OrvaneCore::StrokeCap::round, OrvaneCore::StrokeJoin::round,
        10, std::nullopt, KQCanvasCore::StrokeAlignment::center, std::nullopt, true));

    // The item gets a random identifier of its own here, whereas the public constructor takes the
    // model's.
    auto item
        = std::shared_ptr<OrvaneTextItem>(new OrvaneTextItem(platform::UUID::random(), parentContainerID));
    item->m_model = model;
    // The member above is weak; without this strong reference the new model would be gone once
    // this function returns.
    item->m_ownedClone = model;
    item->m_provisionalFill = OrvaneCore::Paint::defaultPaint();
    item->m_isFreshCreation = true;
    item->m_textEngine = makeTextEngine(geometry);
    item->placeFrame(point);
    item->setProvisional(true);
    return item;
}

// Lock and visibility are taken over before the geometry is checked; the weight, layout and
// stacking change only after it proves to be text.
void OrvaneTextItem::update(const ShapeModel& model, Weight weight)
{
    setLocked(model.isLocked());
    setHidden(!model.isVisible());
    const ShapeGeometry geometry = model.geometry(weight);
    const auto* text = geometry.as<TextGeometry>();
    if (!text)
        return;
    m_composedWeight = weight;
    load(model, weight, *text);
    // Loading made a new engine that has not been given the remembered colour. Keeping the memory
    // would make that colour look already applied.
    m_appliedColour.reset();
}

// The engine, scales and alignment are set before placeFrame, which reads all of them; placed
// earlier, the frame would be sized for the previous text.
void OrvaneTextItem::load(const ShapeModel& model, Weight weight, const TextGeometry& text)
{
    m_textEngine = makeTextEngine(model, weight, text);
    m_scaleX = text.scaleX;
    m_scaleY = text.scaleY;
    m_alignment = sharedAlignment(model);
    placeFrame(text.baseline);
    setZIndex(model.zOrder());
    readObjectTransform(*this, model.transform(weight));
}

double OrvaneTextItem::alignmentFactor() const
{
    return factor(m_alignment);
}

void OrvaneTextItem::placeFrame(platform::Point baseline)
{
    setFrame(anchoredFrame(*m_textEngine, baseline, m_scaleX, m_scaleY, alignmentFactor()));
}

// The inverse of anchoredFrame: a centred frame at (100, 40), 400 wide with a baseline offset of
// 60 at scale 1, gives (300, 100) again.
platform::Point OrvaneTextItem::anchorPoint() const
{
    const platform::Rect current = frame();
    return {current.origin.x + alignmentFactor() * current.size.width,
        current.origin.y + m_textEngine->firstBaselineOffset() * m_scaleY};
}

void OrvaneTextItem::fitFrameToText()
{
    // The frame still has its old width here while the engine measures the new text. A centred
    // frame at x 100 that grows from 400 to 500 wide keeps its anchor at 300 and moves to x 50.
    // The baseline offset is added and then taken off again, which keeps the top in place.
    placeFrame(anchorPoint());
}

void OrvaneTextItem::setScales(double x, double y)
{
    // Read before the scales change, because anchorPoint multiplies by the vertical scale. With
    // the top at 40 and an offset of 60, going from scale 1 to 2 keeps the baseline at 100 and
    // moves the top to -20; read afterwards, the baseline would slip to 160.
    const platform::Point anchor = anchorPoint();
    m_scaleX = x;
    m_scaleY = y;
    placeFrame(anchor);
}

void OrvaneTextItem::setAlignment(TextAlignment alignment)
{
    // Must be read under the old alignment. Going from left to centre with a frame at x 100, 400
    // wide, keeps the anchor at 100 and moves the frame to x -100.
    const platform::Point anchor = anchorPoint();
    m_alignment = alignment;
    placeFrame(anchor);
}

// Asks for the font of the whole text first, then the engine's default attributes, then the system
// font, so there is a result for empty text too.
platform::Font OrvaneTextItem::currentFont() const
{
    if (m_textEngine->length() > 0) {
        if (auto font = m_textEngine->font({0, m_textEngine->length()}))
            return *font;
    }
    if (auto font = m_textEngine->defaultAttributes().font())
        return *font;
    return fonts().systemFont(defaultFontSize);
}

TextGeometry OrvaneTextItem::textGeometry(Weight weight) const
{
    const auto model = m_model.lock();
    // An item whose model is gone counts as linked.
    const bool linked = !model || model->linkGeometryAcrossWeights();
    StyledText styled = textStyling(m_textEngine->attributedString(), weight, linked, fonts());
    // The item keeps the alignment in its own member, so it is put into the styling separately
    // from what is read off the text.
    styled.styling.alignment = m_alignment;
    TextGeometry geometry = liveTextGeometry();
    geometry.string = std::move(styled.text);
    geometry.styling = std::move(styled.styling);
    return geometry;
}

TextGeometry OrvaneTextItem::liveTextGeometry() const
{
    TextGeometry geometry;
    geometry.string = platform::toUTF8(m_textEngine->attributedString().string());
    const platform::Font font = currentFont();
    // An empty family name leaves the field unset, and makeTextEngine then chooses the system font
    // when it lays out the plain string.
    if (!font.familyName().empty())
        geometry.fontFamily = font.familyName();
    geometry.fontSize = font.pointSize();
    geometry.baseline = anchorPoint();
    geometry.scaleX = m_scaleX;
    geometry.scaleY = m_scaleY;
    return geometry;
}

ShapeGeometry OrvaneTextItem::liveGeometry() const
{
    return ShapeGeometry::text(liveTextGeometry());
}

// Moves the model alone; the item's own frame is not changed here.
void OrvaneTextItem::translateModel(platform::Point delta)
{
    if (const auto model = m_model.lock())
        model->translateAsObject(delta);
}

std::vector<KQCanvasCore::SnapFeature> OrvaneTextItem::snapFeatures(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    const KQCanvasCore::SelectionID owner = KQCanvasCore::SelectionID::item(id());
    const platform::AffineTransform render = engine.renderTransform(*this);
    std::vector<KQCanvasCore::SnapFeature> features
        = KQCanvasCore::SnapFeature::boundingBoxFeatures(frame(), render, owner);
    // Measured from the frame's corner, unlike anchorPoint, because the render transform is
    // applied to it afterwards.
    const platform::Point baseline {
        frame().size.width * alignmentFactor(), m_textEngine->firstBaselineOffset() * m_scaleY};
    features.push_back(
        {render.apply(baseline), KQCanvasCore::SnapFeatureKind::Case::anchor, owner, std::nullopt});
    return features;
}

std::optional<std::string> OrvaneTextItem::provisionalActionName() const
{
    return m_isFreshCreation ? "Add Text" : "Duplicate";
}

bool OrvaneTextItem::restoreIfFrozen(OrvaneCore::Weight weight)
{
    const auto model = m_model.lock();
    if (!model || !isFrozen(*model))
        return false;
    // When the weight's geometry is not text, this restores just the lock and visibility, yet the
    // result is still true.
    update(*model, weight);
    return true;
}

void OrvaneTextItem::writeBack(KQCanvasCore::BaseLayoutEngine&)
{
    const auto model = m_model.lock();
    if (!model)
        return;
    const TextGeometry geometry = textGeometry(m_composedWeight);
    const auto placement = this->placement();
    OrvaneCore::ObjectTransform own {
        placement.rotation, placement.shear.x, placement.shear.y, placement.pinnedPivot};
    // Without turn or shear a pivot has no effect, so it is dropped; otherwise a leftover one
    // would make two equal placements compare as different.
    if (own.rotation == 0 && own.shearX == 0 && own.shearY == 0)
        own.center = std::nullopt;
    const ShapeGeometry shownGeometry = model->geometry(m_composedWeight);
    const auto* shown = shownGeometry.as<TextGeometry>();
    if (model->linkGeometryAcrossWeights()) {
        // The weights are linked but hold geometries of their own, so the gesture is passed on as
        // a change against the shown weight rather than as final values. Scales travel as ratios
        // and the rest as differences: a scale going from 1.5 to 3 gives 2, and a baseline going
        // from x 100 to 130 gives 30. A stored scale of 0 cannot be divided by, so its ratio is 1.
        if (model->hasPerWeightGeometry() && shown) {
            const OrvaneCore::ObjectTransform stored = model->transform(m_composedWeight);
            const double ratioX = shown->scaleX == 0 ? 1 : geometry.scaleX / shown->scaleX;
            const double ratioY = shown->scaleY == 0 ? 1 : geometry.scaleY / shown->scaleY;
            OrvaneCore::carryTextGestureAcrossWeights(*model, ratioX, ratioY,
                {geometry.baseline.x - shown->baseline.x, geometry.baseline.y - shown->baseline.y},
                own.rotation - stored.rotation, own.shearX - stored.shearX, own.shearY - stored.shearY);
        } else {
            // One geometry serves the linked weights, or the shown one is not text and offers
            // nothing to compare with, so the item's geometry is written whole, if it differs.
            if (model->geometry() != ShapeGeometry::text(geometry))
                model->setGeometry(ShapeGeometry::text(geometry));
            if (model->transform(m_composedWeight) != own)
                model->setTransform(own, m_composedWeight);
        }
    } else {
        // Unlinked weights: the geometry and transform go to the composed weight alone.
        model->setGeometry(ShapeGeometry::text(geometry), m_composedWeight);
        model->setTransform(own, m_composedWeight);
    }
    // Needed after each branch above: the carried gesture holds no string, so typed text and its
    // styling reach the model through this call in that case.
    OrvaneCore::setTextStringAndStyling(
        *model, geometry.string, geometry.styling.value_or(emptyTextStyling()));
    if (model->zOrder() != zIndex())
        model->setZOrder(zIndex());
}

// Uses the item's live engine, frame and scales, so it shows edits not yet written back, whereas
// outlinePath builds a new engine from the model.
platform::GraphicsPath OrvaneTextItem::glyphOutlinePath() const
{
    const platform::Rect current = frame();
    return m_textEngine->glyphPath().transformed(
        platform::AffineTransform::translation(current.origin.x, current.origin.y)
            .scaledBy(m_scaleX, m_scaleY));
}

} // namespace OrvaneAppKit
