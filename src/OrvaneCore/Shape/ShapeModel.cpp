#include "OrvaneCore/Shape/ShapeModel.h"

#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneCore/Document/ContainerObjectFields.h"
#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Shape/EncodedGeometry.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace OrvaneCore {

namespace {

// The sorted-key JSON of a text geometry begins so.
constexpr std::string_view textGeometryPrefix = "{\"text\"";

// The kinds' names as the JSON form writes them, in the order of the geometry's cases.
constexpr std::array<std::string_view, 10> geometryCaseNames {"rectangle", "roundedRectangle", "ellipse",
    "line", "regularPolygon", "path", "text", "retainedInk", "wave", "star"};

std::atomic<std::size_t> shapeGeometryStoresReadingTheShape {0};

bool isRectangularKind(ShapeGeometry::Kind kind)
{
    return kind == ShapeGeometry::Kind::rectangle || kind == ShapeGeometry::Kind::roundedRectangle;
}

// A line or wave has no fill.
bool isUnfilledKind(ShapeGeometry::Kind kind)
{
    return kind == ShapeGeometry::Kind::line || kind == ShapeGeometry::Kind::wave;
}

bool isRectangular(const ShapeGeometry& geometry)
{
    return isRectangularKind(geometry.kind());
}

bool hasNoFill(const ShapeGeometry& geometry)
{
    return isUnfilledKind(geometry.kind());
}

// The case a sorted-key geometry text names as its first key ("{\"path\":"); none for text in
// another form.
std::optional<std::string_view> leadingKey(std::string_view text)
{
    if (!text.starts_with("{\""))
        return std::nullopt;
    text.remove_prefix(2);
    const std::size_t end = text.find('"');
    if (end == std::string_view::npos || end + 1 >= text.size() || text[end + 1] != ':')
        return std::nullopt;
    return text.substr(0, end);
}

// Whether the stored text reads as a geometry of a kind the test accepts. A text led by the name
// of a kind the test refuses is told without decoding it (it reads as that kind or not at all, as
// a geometry names exactly one kind), so that storing a path does not decode the path it replaces.
template<class Accepts> bool readsAsKind(const JSONText& stored, Accepts accepts)
{
    if (const auto key = leadingKey(stored.text())) {
        const auto named = std::ranges::find(geometryCaseNames, *key);
        if (named != geometryCaseNames.end()
            && !accepts(static_cast<ShapeGeometry::Kind>(named - geometryCaseNames.begin())))
            return false;
    }
    const auto previous = decodeCachedJSON<ShapeGeometry>(stored);
    return previous && accepts(previous->kind());
}

// The path's value put where the next read of its text finds it: decoding the text gives the path
// back member for member, identifiers included. A value the encoder put in the shared cache
// already stays out of this thread's recent values: the shape keeps it as its text's decoded form,
// and a drop that encodes thousands of shapes so would only push out of them the strokes and fills
// read there lately.
void keepDecodedPath(const EncodedGeometry& encoded)
{
    if (encoded.sharedCacheHolds)
        return;
    {
        DecodeCache& cache = DecodeCache::shared();
        std::lock_guard guard(cache.lock);
        cache.store(std::type_index(typeid(ShapeGeometry)), encoded.text, encoded.value);
    }
    DecodeCache::keepRecentValue(typeid(ShapeGeometry), encoded.text, encoded.value);
}

} // namespace

const FieldTable<ShapeFields>& ShapeModel::fieldTable()
{
    using F = ShapeFields;
    static const FieldTable<F> table {canvasObjectFieldTable(),
        {
            field("name", &F::name),
            field("canPulse", &F::canPulse),
            field("canRotate", &F::canRotate),
            field("isValueDrivenShadingStep", &F::isValueDrivenShadingStep),
            field("anchorPoint", &F::anchorPoint),
            field("linkGeometryAcrossWeights", &F::linkGeometryAcrossWeights),
            field("linkDashRatiosAcrossWeights", &F::linkDashRatiosAcrossWeights),
            field("hasFill", &F::hasFill),
            field("hasStroke", &F::hasStroke),
            field("cornersLinked", &F::cornersLinked),
            field("cornerStyle", &F::cornerStyle),
            field("tags", &F::tags),
            jsonField("geometryJSON", &F::geometryJSON),
            jsonField("fillJSON", &F::fillJSON),
            jsonField("strokeJSON", &F::strokeJSON),
            jsonField("knockoutJSON", &F::knockoutJSON),
            jsonField("weightValuesJSON", &F::weightValuesJSON),
        }};
    return table;
}

StrokeStyle ShapeModel::defaultStroke()
{
    return StrokeStyle(Paint::noneEverywhere(), StrokeStyle::defaultWidths(), StrokeCap::round,
        StrokeJoin::round, 10, std::nullopt, StrokeAlignment::center, std::nullopt, true);
}

platform::Point ShapeModel::anchorFractions() const
{
    return OrvaneCore::anchorFractions(m_fields.anchorPoint);
}

bool ShapeModel::isTextShape() const
{
    return m_fields.geometryJSON.text().starts_with(textGeometryPrefix);
}

std::string_view ShapeModel::caseName(const ShapeGeometry& geometry)
{
    return geometryCaseNames[geometry.payload.index()];
}

const std::shared_ptr<const ShapeGeometry>* ShapeModel::keptGeometry() const
{
    return m_keptGeometry && m_keptGeometry->text.sharesStorageWith(m_fields.geometryJSON)
        ? &m_keptGeometry->value
        : nullptr;
}

const ShapeGeometry* ShapeModel::decodedGeometryAtHand() const
{
    if (const auto* kept = keptGeometry())
        return kept->get();
    return static_cast<const ShapeGeometry*>(
        DecodeCache::recentValue(typeid(ShapeGeometry), m_fields.geometryJSON));
}

ShapeGeometry ShapeModel::geometry() const
{
    if (const auto* kept = keptGeometry())
        return **kept;
    return readJSON<ShapeGeometry>(&ShapeFields::geometryJSON).value_or(defaultGeometry());
}

ShapeGeometry::Kind ShapeModel::geometryKind() const
{
    if (const ShapeGeometry* decoded = decodedGeometryAtHand())
        return decoded->kind();
    return geometry().kind();
}

std::shared_ptr<const ShapeGeometry> ShapeModel::sharedGeometry() const
{
    if (const auto* kept = keptGeometry())
        return *kept;
    return std::make_shared<const ShapeGeometry>(geometry());
}

bool ShapeModel::geometryEquals(const ShapeGeometry& value) const
{
    if (const ShapeGeometry* decoded = decodedGeometryAtHand())
        return *decoded == value;
    return geometry() == value;
}

bool ShapeModel::geometryEquals(const ShapeGeometry& value, const EncodedGeometry& encoded,
    const std::optional<StoredGeometryReading>& reading) const
{
    if (const ShapeGeometry* decoded = decodedGeometryAtHand())
        return *decoded == value;
    // Equal values have equal frames: one of another frame differs, whatever the text says.
    if (reading && encoded.frame && reading->text.sharesStorageWith(m_fields.geometryJSON)
        && reading->style == m_fields.cornerStyle && encoded.frame->style == reading->style
        && !(encoded.frame->bounds == reading->frame))
        return false;
    return geometry() == value;
}

std::optional<StoredGeometryReading> ShapeModel::storedGeometryReading(const platform::Rect& frame) const
{
    if (hasPerWeightGeometry())
        return std::nullopt;
    return StoredGeometryReading {m_fields.geometryJSON, m_fields.cornerStyle, frame};
}

bool ShapeModel::storedGeometryHasNoFill() const
{
    if (const auto* kept = keptGeometry())
        return hasNoFill(**kept);
    return readsAsKind(m_fields.geometryJSON, isUnfilledKind);
}

void ShapeModel::setGeometry(const ShapeGeometry& value)
{
    storeGeometry(value);
}

void ShapeModel::setEncodedGeometry(const ShapeGeometry& value, const EncodedGeometry& encoded,
    const std::optional<GeometryStoreReading>& ahead)
{
    storeGeometry(value, encoded, ahead ? &*ahead : nullptr);
}

GeometryStoreReading ShapeModel::geometryStoreReading() const
{
    // The stroke is read as stroke() reads it, without the paint rule of text, which leaves the
    // alignment alone.
    const auto stroke = readJSON<StrokeStyle>(&ShapeFields::strokeJSON);
    return GeometryStoreReading {revision(), readsAsKind(m_fields.geometryJSON, isRectangularKind),
        (stroke ? stroke->alignment : defaultStroke().alignment) == StrokeAlignment::center};
}

std::size_t ShapeModel::geometryStoresReadingTheShape()
{
    return shapeGeometryStoresReadingTheShape.load(std::memory_order_relaxed);
}

bool ShapeModel::storeGeometry(
    const ShapeGeometry& value, const EncodedGeometry& given, const GeometryStoreReading* ahead)
{
    // A reading of another revision may tell of values that have changed since.
    if (ahead && ahead->revision != revision())
        ahead = nullptr;
    if (!ahead)
        shapeGeometryStoresReadingTheShape.fetch_add(1, std::memory_order_relaxed);
    const bool wasRectangular
        = ahead ? ahead->storedIsRectangular : readsAsKind(m_fields.geometryJSON, isRectangularKind);
    // Without overrides the per-weight values are the stored ones whatever the geometry, so the
    // memo of the texts the store starts from holds for the geometry it stores too: the reads of
    // every weight's transform that follow a drop's store of each shape then decode nothing.
    const bool conformedMemoCarries = conformedMemoIsCurrent() && !m_conformedMemo->values.ultralight
        && !m_conformedMemo->values.black && m_unreportedConforms.empty();
    // A path is written straight from its members (here or ahead of the call), and its value kept
    // as the text's decoded form; every other kind, and a path with no JSON form (refused and
    // logged), goes through the encoder.
    EncodedGeometry encoded;
    if (value.as<KQCanvasPaths::PathGeometry>())
        encoded = given.empty() ? EncodedGeometry::of(value) : given;
    if (!encoded.empty()) {
        keepDecodedPath(encoded);
        set(&ShapeFields::geometryJSON, encoded.text);
        // The field may have kept its old text, when equal: the value is that text's decoded form too.
        m_keptGeometry = KeptGeometry {m_fields.geometryJSON, std::move(encoded.value)};
        // The stored text is the base geometry, which Regular and every weight without an
        // override show: its frame, when it came with the text, spares weightFrame the corners.
        if (encoded.frame && encoded.frame->style == m_fields.cornerStyle) {
            m_frameMemo
                = FrameMemo {m_fields.geometryJSON, m_fields.weightValuesJSON, m_fields.cornerStyle, {}};
            m_frameMemo->frames[static_cast<std::size_t>(Weight::regular)] = encoded.frame->bounds;
        }
    } else if (!setJSON(&ShapeFields::geometryJSON, value)) {
        return false;
    }
    if (conformedMemoCarries)
        m_conformedMemo->geometryText = m_fields.geometryJSON;
    if (isRectangular(value) && !wasRectangular)
        setCornersLinked(true);
    if (!value.supportsStrokeAlignment() && !(ahead && ahead->strokeIsCentred))
        centreStrokeAlignment();
    if (hasNoFill(value)) {
        const auto fill = readJSON<Paint>(&ShapeFields::fillJSON);
        if (fill && !fill->isNoneEverywhere())
            setJSON(&ShapeFields::fillJSON, Paint::noneEverywhere());
    }
    if (value.kind() == ShapeGeometry::Kind::text) {
        auto stroke = readJSON<StrokeStyle>(&ShapeFields::strokeJSON);
        if (stroke && !stroke->paint.isNoneEverywhere()) {
            stroke->paint = Paint::noneEverywhere();
            setJSON(&ShapeFields::strokeJSON, *stroke);
        }
    }
    return true;
}

void ShapeModel::centreStrokeAlignment()
{
    // A stroke read lately tells its alignment without being copied: a drop of thousands of open
    // paths asks this of every one, and their strokes are centred already.
    if (const auto* recent
        = static_cast<const StrokeStyle*>(DecodeCache::recentValue(typeid(StrokeStyle), m_fields.strokeJSON));
        recent && recent->alignment == StrokeAlignment::center)
        return;
    StrokeStyle current = stroke();
    if (current.alignment == StrokeAlignment::center)
        return;
    current.alignment = StrokeAlignment::center;
    setJSON(&ShapeFields::strokeJSON, current);
}

Paint ShapeModel::fill() const
{
    const Paint stored = readJSON<Paint>(&ShapeFields::fillJSON).value_or(Paint::noneEverywhere());
    if (stored.isNoneEverywhere())
        return stored;
    return storedGeometryHasNoFill() ? Paint::noneEverywhere() : stored;
}

void ShapeModel::setFill(const Paint& value)
{
    setJSON(&ShapeFields::fillJSON, storedGeometryHasNoFill() ? Paint::noneEverywhere() : value);
}

StrokeStyle ShapeModel::stroke() const
{
    // The default is built only when nothing is stored: a getter read for every selected shape.
    std::optional<StrokeStyle> read = readJSON<StrokeStyle>(&ShapeFields::strokeJSON);
    StrokeStyle stored = read ? std::move(*read) : defaultStroke();
    if (isTextShape())
        stored.paint = Paint::noneEverywhere();
    return stored;
}

void ShapeModel::setStroke(const StrokeStyle& value)
{
    if (!isTextShape()) {
        setJSON(&ShapeFields::strokeJSON, value);
        return;
    }
    StrokeStyle unpainted = value;
    unpainted.paint = Paint::noneEverywhere();
    setJSON(&ShapeFields::strokeJSON, unpainted);
}

Knockout ShapeModel::knockout() const
{
    return readJSON<Knockout>(&ShapeFields::knockoutJSON).value_or(Knockout::none());
}

void ShapeModel::setKnockout(const Knockout& value)
{
    setJSON(&ShapeFields::knockoutJSON, value);
}

} // namespace OrvaneCore
