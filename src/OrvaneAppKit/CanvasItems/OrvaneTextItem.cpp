#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"

#include "OrvaneAppKit/ViewModel/PresentingEngine.h"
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

const platform::FontDatabase& fonts()
{
    static const platform::FontDatabase database = platform::FontDatabase::shared().value();
    return database;
}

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

TextGeometry textOrDefault(const ShapeGeometry& geometry)
{
    if (const auto* text = geometry.as<TextGeometry>())
        return *text;
    return OrvaneTextItem::defaultGeometry();
}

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

std::unique_ptr<KQText::TextEngine> OrvaneTextItem::makeTextEngine(const TextGeometry& geometry)
{
    std::optional<platform::Font> font;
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
    return std::make_unique<KQText::TextEngine>(
        KQText::AttributedText(platform::toUTF16(geometry.string), attributes), attributes, fonts());
}

std::optional<platform::Rect> OrvaneTextItem::textFrame(const ShapeModel& model, Weight weight)
{
    const ShapeGeometry geometry = model.geometry(weight);
    const auto* text = geometry.as<TextGeometry>();
    if (!text)
        return std::nullopt;
    const auto engine = makeTextEngine(*text);
    return anchoredFrame(*engine, text->baseline, text->scaleX, text->scaleY, factor(sharedAlignment(model)));
}

OrvaneTextItem::OrvaneTextItem(
    const std::shared_ptr<ShapeModel>& model, platform::UUID parentContainerID, Weight weight)
    : LayoutItem(model->id().uuid, platform::Rect::make(0, 0, 0, 0), parentContainerID)
    , m_model(model)
    , m_composedWeight(weight)
{
    setLocked(model->isLocked());
    setHidden(!model->isVisible());
    load(*model, weight, textOrDefault(model->geometry(weight)));
}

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
}

void OrvaneTextItem::load(const ShapeModel& model, Weight weight, const TextGeometry& text)
{
    m_textEngine = makeTextEngine(text);
    m_scaleX = text.scaleX;
    m_scaleY = text.scaleY;
    m_alignment = sharedAlignment(model);
    placeFrame(text.baseline);
    setZIndex(model.zOrder());
    const OrvaneCore::ObjectTransform transform = model.transform(weight);
    setRotation(transform.rotation);
    setShear({transform.shearX, transform.shearY});
    if (transform.center) {
        auto placement = this->placement();
        placement.pinnedPivot = transform.center;
        setPlacement(placement);
    }
}

double OrvaneTextItem::alignmentFactor() const
{
    return factor(m_alignment);
}

void OrvaneTextItem::placeFrame(platform::Point baseline)
{
    setFrame(anchoredFrame(*m_textEngine, baseline, m_scaleX, m_scaleY, alignmentFactor()));
}

void OrvaneTextItem::fitFrameToText()
{
    const platform::Rect current = frame();
    placeFrame({current.origin.x + alignmentFactor() * current.size.width,
        current.origin.y + m_textEngine->firstBaselineOffset() * m_scaleY});
}

void OrvaneTextItem::setAlignment(TextAlignment alignment)
{
    const platform::Rect current = frame();
    const platform::Point anchor {current.origin.x + alignmentFactor() * current.size.width,
        current.origin.y + m_textEngine->firstBaselineOffset() * m_scaleY};
    m_alignment = alignment;
    placeFrame(anchor);
}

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
    TextGeometry geometry;
    geometry.string = platform::toUTF8(m_textEngine->attributedString().string());
    if (const auto model = m_model.lock()) {
        const ShapeGeometry stored = model->geometry(weight);
        if (const auto* text = stored.as<TextGeometry>())
            geometry.styling = text->styling;
    }
    if (geometry.styling)
        geometry.styling->alignment = m_alignment;
    const platform::Font font = currentFont();
    if (!font.familyName().empty())
        geometry.fontFamily = font.familyName();
    geometry.fontSize = font.pointSize();
    const platform::Rect current = frame();
    geometry.baseline = {current.origin.x + alignmentFactor() * current.size.width,
        current.origin.y + m_textEngine->firstBaselineOffset() * m_scaleY};
    geometry.scaleX = m_scaleX;
    geometry.scaleY = m_scaleY;
    return geometry;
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
    if (own.rotation == 0 && own.shearX == 0 && own.shearY == 0)
        own.center = std::nullopt;
    const ShapeGeometry shownGeometry = model->geometry(m_composedWeight);
    const auto* shown = shownGeometry.as<TextGeometry>();
    if (model->linkGeometryAcrossWeights()) {
        if (model->hasPerWeightGeometry() && shown) {
            const OrvaneCore::ObjectTransform stored = model->transform(m_composedWeight);
            const double ratioX = shown->scaleX == 0 ? 1 : geometry.scaleX / shown->scaleX;
            const double ratioY = shown->scaleY == 0 ? 1 : geometry.scaleY / shown->scaleY;
            OrvaneCore::carryTextGestureAcrossWeights(*model, ratioX, ratioY,
                {geometry.baseline.x - shown->baseline.x, geometry.baseline.y - shown->baseline.y},
                own.rotation - stored.rotation, own.shearX - stored.shearX, own.shearY - stored.shearY);
        } else {
            if (model->geometry() != ShapeGeometry::text(geometry))
                model->setGeometry(ShapeGeometry::text(geometry));
            if (model->transform(m_composedWeight) != own)
                model->setTransform(own, m_composedWeight);
        }
    } else {
        model->setGeometry(ShapeGeometry::text(geometry), m_composedWeight);
        model->setTransform(own, m_composedWeight);
    }
    OrvaneCore::TextStyling styling;
    if (geometry.styling)
        styling = *geometry.styling;
    else
        styling.alignment = m_alignment;
    OrvaneCore::setTextStringAndStyling(*model, geometry.string, styling);
    if (model->zOrder() != zIndex())
        model->setZOrder(zIndex());
}

platform::GraphicsPath OrvaneTextItem::glyphOutlinePath() const
{
    const platform::Rect current = frame();
    return m_textEngine->glyphPath().transformed(
        platform::AffineTransform::translation(current.origin.x, current.origin.y)
            .scaledBy(m_scaleX, m_scaleY));
}

} // namespace OrvaneAppKit
