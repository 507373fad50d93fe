/*
 * Turns a parsed vector scene into shapes, groups and clip masks of the document while an importer
 * walks it. willBeginImport checks the budget, looks for a page background and opens the change
 * groups; map then creates models from the graphics it is handed, and didEndImport closes the
 * groups and adds the summary warnings. A container returned from map is met again as the
 * context's parent, which is how attach places the children, so a container has to be mapped
 * before its contents. A model without a parent takes the destination's fields and is recorded as
 * a root. Z numbers come from the context in the order of creation.
 */
#include "OrvaneAppKit/Commands/OrvaneVectorImportMapper.h"

#include "KQText/AttributedText.h"
#include "OrvaneAppKit/Commands/EvenOddOutline.h"
#include "OrvaneAppKit/Commands/StrokeScaling.h"
#include "OrvaneAppKit/TextStyling/TextStylingBridge.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/text/FontDatabase.h"
#include "platform/text/TextLayout.h"
#include "platform/text/UTF16.h"
#include "vector-scene/VectorGroup.h"
#include "vector-scene/VectorText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace OrvaneAppKit {

using namespace KQVectorScene;
using OrvaneCore::Paint;
using OrvaneCore::ShapeModel;
using OrvaneCore::StrokeStyle;
using platform::AffineTransform;

namespace {

// Scales no larger than this count as zero: decompose divides by the vertical one, and mapText
// skips text squashed this far.
constexpr double importMapperDegenerate = 1e-9;
// Wider than any symbol canvas many times over; a wider stroke only covers the artwork.
constexpr double importMapperWidestStroke = 1000;
// Shared by masks, shapes and texts; since addWarning drops repeats, several left-out objects give
// one line.
constexpr const char* importMapperTooLarge = "A shape whose coordinates are too large to store was left out.";

bool isFinitePoint(const platform::Point& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// Coordinates that overflowed on the way (a circle's controls, the scale to the canvas) have no
// stored form.
bool isFinitePath(const KQCanvasCore::Path& path)
{
    // The four points of a segment are tested whatever its kind. A path without segments passes,
    // which is why the callers test isEmpty first.
    for (const auto& subpath : path.subpaths) {
        for (const auto& segment : subpath.segments) {
            if (!isFinitePoint(segment.start) || !isFinitePoint(segment.control1)
                || !isFinitePoint(segment.control2) || !isFinitePoint(segment.end))
                return false;
        }
    }
    return true;
}

// A cap the file does not set becomes butt, SVG's initial value; in the same way an unset join
// becomes miter below.
OrvaneCore::StrokeCap importedStrokeCap(std::optional<platform::LineCap> cap)
{
    switch (cap.value_or(platform::LineCap::butt)) {
    case platform::LineCap::round:
        return OrvaneCore::StrokeCap::round;
    case platform::LineCap::square:
        return OrvaneCore::StrokeCap::square;
    case platform::LineCap::butt:
        break;
    }
    return OrvaneCore::StrokeCap::butt;
}

OrvaneCore::StrokeJoin importedStrokeJoin(std::optional<platform::LineJoin> join)
{
    switch (join.value_or(platform::LineJoin::miter)) {
    case platform::LineJoin::round:
        return OrvaneCore::StrokeJoin::round;
    case platform::LineJoin::bevel:
        return OrvaneCore::StrokeJoin::bevel;
    case platform::LineJoin::miter:
        break;
    }
    return OrvaneCore::StrokeJoin::miter;
}

// Dashes scaled to the canvas; none when nothing would be drawn as a dash.
std::optional<OrvaneCore::DashPattern> importedDash(std::vector<double> lengths, double phase)
{
    // Without a positive length the pattern is a solid line, and an infinite or NaN length has no
    // stored form; in both cases the stroke is kept without dashes.
    if (std::ranges::none_of(lengths, [](double length) { return length > 0; })
        || !std::ranges::all_of(lengths, [](double length) { return std::isfinite(length); }))
        return std::nullopt;
    if (!std::isfinite(phase))
        phase = 0;
    // SVG repeats a list of odd length to make it even: 5 becomes 5 5, and 4 2 1 becomes 4 2 1 4 2
    // 1. The loop below reads pairs and would otherwise lose the last dash. The copy is needed
    // because a vector may not insert a range of its own elements.
    if (lengths.size() % 2 == 1) {
        const auto copy = lengths;
        lengths.insert(lengths.end(), copy.begin(), copy.end());
    }
    std::vector<OrvaneCore::DashSegment> segments;
    for (std::size_t index = 0; index + 1 < lengths.size(); index += 2) {
        // A dash and gap both of no length draw nothing and take no length of the outline (any cap
        // it would draw lies under the next dash's); a period would shift every dash after it.
        if (lengths[index] + lengths[index + 1] <= 0)
            continue;
        // A segment stores its period and the share of it that is drawn: dash 4 and gap 2 give a
        // length of 6 and a ratio of about 0.67. A zero-length dash, which SVG uses for dots under
        // round caps, is kept at a ratio of 0.01, and a period shorter than the budget's shortest
        // is lengthened to it.
        const double length = std::max(ImportBudget::shortestDashPeriod, lengths[index] + lengths[index + 1]);
        const double ratio = std::min(1.0, std::max(0.01, lengths[index] / length));
        segments.emplace_back(length, OrvaneCore::Weighted<double>(ratio));
    }
    return OrvaneCore::DashPattern(std::move(segments), phase);
}

// The outline the model keeps: even-odd holes become holes of a non-zero outline.
EvenOddOutline::NonZeroFill importedOutline(
    KQCanvasCore::Path path, std::optional<KQCanvasCore::FillRule> rule, bool stroked)
{
    // An explicit even-odd rule overrides the path's own; with another rule or none, the path
    // keeps the one it carries.
    if (rule == KQCanvasCore::FillRule::evenOdd)
        path.fillRule = KQCanvasCore::FillRule::evenOdd;
    return EvenOddOutline::nonZeroFill(path, stroked);
}

constexpr const char* crossedEvenOddWarning
    = "An outline filled by the even-odd rule has contours that cross; "
      "where they cross it may fill more than it did in the file.";

struct ClipOutline {
    KQCanvasCore::Path path;
    AffineTransform transform;
    std::optional<KQCanvasCore::FillRule> fillRule;
};

// A clip path's shapes in the clip's coordinates: groups hand down their transforms; texts, images
// and foreign elements add nothing.
void flattenClipGraphics(
    const std::vector<VectorGraphic>& graphics, const AffineTransform& outer, std::vector<ClipOutline>& into)
{
    for (const auto& graphic : graphics) {
        if (const auto* group = graphic.group())
            flattenClipGraphics(group->children, group->transform.concatenating(outer), into);
        else if (const auto* shape = graphic.shape()) {
            if (!shape->clipPath) {
                into.push_back({shape->path, shape->transform.concatenating(outer), shape->style.fillRule});
                continue;
            }
            // A clip shape with a clip of its own adds only what lies inside that clip.
            std::vector<ClipOutline> own;
            // Passing the shape's transform as the outer one puts the nested clip into the same
            // coordinates as the shape's transformed path, so that the two can be intersected.
            flattenClipGraphics(*shape->clipPath, shape->transform, own);
            // A nested clip that gives no outline lets nothing through, so the shape adds nothing
            // to the clip.
            if (own.empty())
                continue;
            KQCanvasCore::Path inside;
            for (const auto& outline : own) {
                KQCanvasCore::Path part = outline.path.applying(outline.transform);
                part.fillRule = outline.fillRule.value_or(KQCanvasCore::FillRule::nonZero);
                // The shapes of a clip path act together as their union, so the first part starts
                // the region and later ones are joined to it.
                inside = inside.isEmpty() ? std::move(part) : inside.unionWith(part);
            }
            // The shape's transform is applied here, so the result is stored with outer alone;
            // combining the two again, as for an unclipped shape, would place it twice.
            KQCanvasCore::Path region = shape->path.applying(shape->transform);
            region.fillRule = shape->style.fillRule.value_or(KQCanvasCore::FillRule::nonZero);
            region = region.intersection(inside);
            // Read out first, because region is moved from before the last member of the new entry
            // is initialised.
            const auto rule = region.fillRule;
            if (!region.isEmpty())
                into.push_back({std::move(region), outer, rule});
        }
    }
}

// The alpha passed in is the opacity around the paint; a colour's own alpha is tested separately.
// References and the current colour count as visible without their colours being looked up.
bool importPaintVisible(const std::optional<VectorPaint>& paint, double alpha)
{
    if (!paint || paint->kind() == VectorPaint::Kind::none || alpha <= 0.001)
        return false;
    if (const auto* colour = paint->colorValue())
        return colour->alpha > 0.001;
    return true;
}

// The database is looked up at the first text and the outcome kept until the program ends, a
// missing database included. The pointer can be held just as long, since the static keeps what it
// points to.
const platform::FontDatabase* importFonts()
{
    static const auto database = platform::FontDatabase::shared();
    return database ? &*database : nullptr;
}

} // namespace

OrvaneVectorImportMapper::OrvaneVectorImportMapper(OrvaneCore::OrvaneModelController& controller,
    KQFile::ObjectDictionary destination, bool inferHierarchy, bool strokeWidthsVaryPerWeight,
    std::int64_t zBase)
    : m_controller(controller)
    , m_destination(std::move(destination))
    , m_inferHierarchy(inferHierarchy)
    , m_strokeWidthsVaryPerWeight(strokeWidthsVaryPerWeight)
    , m_zBase(zBase)
{
}

// An import abandoned before didEndImport still has its change groups closed here.
OrvaneVectorImportMapper::~OrvaneVectorImportMapper()
{
    closeChangeGroups();
}

void OrvaneVectorImportMapper::closeChangeGroups()
{
    // Emptying the list makes a second call harmless, so the start of an import, its end and the
    // destructor can all come through here.
    for (auto& group : m_changeGroups)
        group.close();
    m_changeGroups.clear();
}

void OrvaneVectorImportMapper::addWarning(std::string text)
{
    // Whole texts are compared, so a warning met by a hundred shapes is listed once, where it
    // first occurred. A text that contains an element's name is listed once for each name.
    if (std::ranges::find(m_warnings, text) == m_warnings.end())
        m_warnings.push_back(std::move(text));
}

// Places a model while it is being created and tells whether it is a root, which the caller
// records once newObject has returned. Content of a clip mask gets role 1, as against role 0 for
// the outlines from makeMaskShapes.
template<class Model>
bool OrvaneVectorImportMapper::attach(Model& model, const VectorImportContext& context) const
{
    if (const auto& parent = context.parent()) {
        // Membership in this set is what tells a clip mask from a group. The casts are unchecked,
        // so a clip mask that was not entered would be treated as a group.
        if (m_clipContainers.contains(parent.get())) {
            model.setClipMaskID(static_cast<const OrvaneCore::ClipMaskModel*>(parent.get())->id());
            model.setClipRole(1);
        } else {
            model.setParentGroupID(static_cast<const OrvaneCore::GroupModel*>(parent.get())->id());
        }
        return false;
    }
    (void)model.decode(m_destination);
    return true;
}

// Splits a transform into the offset, rotation, shear and scale that a container stores. Take a
// scale of 2, a quarter turn and a move by (10, 0): a 0, b 2, c -2, d 0, tx 10, ty 0. Then sx is
// 2, theta 90 degrees, sy 2 and shear 0, and the offset is (0, -10), the point the turn carries to
// (10, 0).
std::optional<OrvaneVectorImportMapper::ContainerPlacement> OrvaneVectorImportMapper::decompose(
    const AffineTransform& transform)
{
    const double sx = std::hypot(transform.a, transform.b);
    // The comparison is negated so that a NaN scale is refused too; the test of sy works the same
    // way.
    if (!(sx > importMapperDegenerate))
        return std::nullopt;
    const double theta = std::atan2(transform.b, transform.a);
    const double cosine = std::cos(theta);
    const double sine = std::sin(theta);
    // Turning the second axis back by theta leaves sy as its upright part and, divided by sy, its
    // slant as the shear. Since sx cannot be negative, mirroring shows in sy: a 1 and d -1 give sy
    // -1, while a -1 and d 1 give half a turn with sy -1.
    const double sy = cosine * transform.d - sine * transform.c;
    if (!(std::abs(sy) > importMapperDegenerate))
        return std::nullopt;
    const double shear = (transform.d * sine + transform.c * cosine) / sy;
    // The offset is applied before the shear and the rotation, so it is the translation taken
    // back through them.
    const AffineTransform linear {cosine, sine, shear * cosine - sine, cosine + shear * sine, 0, 0};
    // Its determinant is 1: it always has an inverse.
    ContainerPlacement placement;
    placement.offset = linear.inverted().apply(platform::Point {transform.tx, transform.ty});
    placement.scale = {sx, sy};
    placement.rotation = theta;
    placement.shearX = shear;
    // A placement that cannot be stored is none: the children then carry the transform, and
    // those it throws out of range are left out one by one.
    for (const double value : {placement.offset.x, placement.offset.y, sx, sy, theta, shear})
        if (!std::isfinite(value))
            return std::nullopt;
    return placement;
}

namespace {

template<class Container>
void setImportedPlacement(
    Container& container, const OrvaneVectorImportMapper::ContainerPlacement& placement, std::int64_t zOrder)
{
    container.setZOrder(zOrder);
    container.setOffset(placement.offset);
    container.setScale(placement.scale);
    container.setRotation(placement.rotation);
    container.setShearX(placement.shearX);
    container.setShearY(0);
    const bool turned = placement.rotation != 0 || placement.shearX != 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // decompose solves the offset for a turn and shear about the origin, so a turned or sheared
    // container needs its centre exactly there. One that is neither stores a NaN centre.
    container.setRotationCenter(turned ? platform::Point {0, 0} : platform::Point {nan, nan});
}

} // namespace

void OrvaneVectorImportMapper::willBeginImport(VectorImportContext& context)
{
    // Judged before this import has made a model, with the document's current tally passed in.
    // Once it is set, map creates nothing.
    m_tooComplex
        = ImportBudget::exceededBy(context.scene(), context.rootTransform(), m_controller.contentTally());
    // The facts point to a node of this very scene and presence compares addresses, so the scene
    // has to stay in place during the import and be walked itself, not as a copy.
    m_facts = BackgroundDetection::detect(
        context.scene().root.children, BackgroundDetection::scenePage(context.scene()));
    m_hidden = BackgroundDetection::HiddenMembership(m_facts);
    // A mapper that imports twice still leaves one group open at a time.
    closeChangeGroups();
    const auto& collections = m_controller.allCollections();
    // Shapes, groups and clip masks are the three types this class creates. Their change groups
    // stay open across the whole walk, so the separate newObject calls fall within them.
    for (const auto& type : {OrvaneCore::ShapeModel::modelType(), OrvaneCore::GroupModel::modelType(),
             OrvaneCore::ClipMaskModel::modelType()})
        m_changeGroups.push_back(collections.at(type)->openChangeGroup());
}

void OrvaneVectorImportMapper::didEndImport(const VectorImportResult&, VectorImportContext&)
{
    closeChangeGroups();
    if (m_backgroundApplied)
        addWarning("A page-background rectangle behind the artwork was imported as \u201cCanvas "
                   "Background\u201d with its fill set to None.");
    // The background is not in this count: mapShape counts shapes reported as invisible, while the
    // background has its own presence and its own warning above.
    if (m_hiddenImportCount == 1) {
        addWarning("1 invisible object was imported with its fill set to None (nothing is dropped).");
    } else if (m_hiddenImportCount > 1) {
        std::string text = std::to_string(m_hiddenImportCount);
        text += " invisible objects were imported with their fills set to None (nothing is dropped).";
        addWarning(std::move(text));
    }
}

// Asking has a side effect, because the first match marks the background as applied. mapShape
// therefore asks once for a shape, and after its exits for empty and unstorable paths; asked
// earlier, a background that was not created would still be announced by didEndImport.
OrvaneVectorImportMapper::Presence OrvaneVectorImportMapper::presence(const VectorShape& shape)
{
    // Recognised by node identity: a later copy equal to the background is ordinary artwork.
    if (!m_backgroundApplied && &shape == m_facts.background) {
        m_backgroundApplied = true;
        return Presence::background;
    }
    if (shape.style.isHidden || m_hidden.contains(shape))
        return Presence::invisible;
    return Presence::shown;
}

std::optional<VectorMapResult> OrvaneVectorImportMapper::map(
    const VectorGraphic& graphic, VectorImportContext& context)
{
    // Past the budget the import is refused: making anything would only cost time and memory.
    if (m_tooComplex)
        return VectorMapResult::consumedSubtree();
    switch (graphic.kind()) {
    case VectorGraphic::Kind::group:
        return mapGroup(*graphic.group(), context);
    case VectorGraphic::Kind::shape:
        return mapShape(*graphic.shape(), context);
    case VectorGraphic::Kind::text:
        mapText(*graphic.text(), context);
        return VectorMapResult::handled();
    case VectorGraphic::Kind::image:
    case VectorGraphic::Kind::foreign:
        break;
    }
    // An empty result declines the graphic; disposition has the warnings for images and foreign
    // elements.
    return std::nullopt;
}

VectorUnsupportedDisposition OrvaneVectorImportMapper::disposition(
    const VectorUnsupportedFeature& feature, const VectorGraphic&, VectorImportContext&)
{
    if (feature.kind == VectorUnsupportedFeature::Kind::image) {
        addWarning("Embedded images can\u2019t be imported; they were skipped.");
    } else if (feature.kind == VectorUnsupportedFeature::Kind::foreignElement) {
        std::string text = "The SVG element \u201c";
        text += feature.elementName;
        text += "\u201d isn\u2019t supported; it was skipped.";
        addWarning(std::move(text));
    }
    return VectorUnsupportedDisposition::skip;
}

VectorMapResult OrvaneVectorImportMapper::mapGroup(const VectorGroup& group, VectorImportContext& context)
{
    // Tested before the branch for clips, so that a translucent clipped group gives the warning as
    // well.
    if (group.style.opacity && *group.style.opacity < 1)
        addWarning("A group\u2019s opacity has no Orvane equivalent; its contents imported fully opaque.");
    if (group.clipPath && !group.clipPath->empty())
        return mapClippedGroup(group, context);
    const auto placement = decompose(context.containerTransform());
    // A group that squashes its content flat has no placement; its children carry its transform.
    if (!placement)
        return VectorMapResult::handled();
    // Drawn before the contents are mapped, so the group is numbered ahead of them, and after the
    // exit above, so a flattened group uses up no number.
    const std::int64_t zOrder = m_zBase + context.nextZ();
    bool isRoot = false;
    const auto model = m_controller.groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& created) {
        setImportedPlacement(created, *placement, zOrder);
        if (group.id && !group.id->empty())
            created.setName(*group.id);
        isRoot = attach(created, context);
    });
    m_createdGroupIDs.push_back(model->id());
    if (isRoot)
        m_createdRootIDs.push_back(model->id());
    // Handing back the model makes it the parent of the group's contents, whose coordinates are
    // then relative to it. The bare result above leaves them with the parent they had.
    return VectorMapResult::handled(model);
}

VectorMapResult OrvaneVectorImportMapper::mapClippedGroup(
    const VectorGroup& group, VectorImportContext& context)
{
    const auto placement = decompose(context.containerTransform());
    if (!placement) {
        addWarning("A clipped group has a degenerate transform; it was flattened and its clip dropped.");
        return VectorMapResult::handled();
    }
    const std::int64_t zOrder = m_zBase + context.nextZ();
    bool isRoot = false;
    const auto clip
        = m_controller.clipMasks()->newObject(std::nullopt, [&](OrvaneCore::ClipMaskModel& created) {
              setImportedPlacement(created, *placement, zOrder);
              isRoot = attach(created, context);
          });
    m_createdClipMaskIDs.push_back(clip->id());
    if (isRoot)
        m_createdRootIDs.push_back(clip->id());
    // The mask outlines are in the clip mask's own coordinates, as the group's children are.
    makeMaskShapes(*group.clipPath, AffineTransform::identity(), *clip, context);
    // The group's contents are mapped after this method returns, and by then attach must find the
    // clip in the set. The mask shapes made above do not depend on it: they set their link to the
    // clip themselves.
    m_clipContainers.insert(clip.get());
    return VectorMapResult::handled(clip);
}

// Creates a shape of role 0 for each outline that is neither empty nor unstorable. The placement
// depends on the caller: mapClippedGroup passes the identity because its clip mask carries the
// group's transform, while makeShapeClip passes the shape's transform because its clip mask has no
// placement.
void OrvaneVectorImportMapper::makeMaskShapes(const std::vector<VectorGraphic>& clipPath,
    const AffineTransform& placement, const OrvaneCore::ClipMaskModel& clip, VectorImportContext& context)
{
    std::vector<ClipOutline> outlines;
    flattenClipGraphics(clipPath, AffineTransform::identity(), outlines);
    for (const auto& outline : outlines) {
        // The outline's own transform acts first and the placement second. No stroke is announced,
        // since the masks are created without one.
        const auto filled = importedOutline(
            outline.path.applying(outline.transform.concatenating(placement)), outline.fillRule, false);
        const KQCanvasCore::Path& path = filled.path;
        if (!filled.exact)
            addWarning(crossedEvenOddWarning);
        if (path.isEmpty())
            continue;
        if (!isFinitePath(path)) {
            addWarning(importMapperTooLarge);
            continue;
        }
        const std::int64_t zOrder = m_zBase + context.nextZ();
        const auto mask = m_controller.shapes()->newObject(std::nullopt, [&](ShapeModel& created) {
            created.setName("Mask");
            created.setZOrder(zOrder);
            created.setGeometry(OrvaneCore::ShapeGeometry::path(OrvaneCore::pathGeometryFromKQPath(path)));
            created.setHasFill(true);
            created.setFill(Paint::defaultPaint());
            created.setHasStroke(false);
            created.setClipMaskID(clip.id());
            created.setClipRole(0);
        });
        m_createdShapeIDs.push_back(mask->id());
    }
}

// Makes a clip mask that stands in the place of one shape: it is attached to the shape's parent
// and may be a root, while mapShape ties the shape to it with role 1. As no placement is set, mask
// outlines and shape both stay in the parent's coordinates.
std::shared_ptr<OrvaneCore::ClipMaskModel> OrvaneVectorImportMapper::makeShapeClip(
    const VectorShape& shape, std::int64_t zOrder, VectorImportContext& context)
{
    bool isRoot = false;
    const auto clip
        = m_controller.clipMasks()->newObject(std::nullopt, [&](OrvaneCore::ClipMaskModel& created) {
              created.setZOrder(zOrder);
              isRoot = attach(created, context);
          });
    m_createdClipMaskIDs.push_back(clip->id());
    if (isRoot)
        m_createdRootIDs.push_back(clip->id());
    makeMaskShapes(*shape.clipPath, context.transformInParent(shape), *clip, context);
    return clip;
}

// An empty result means no paint. The opacity multiplies the colour's alpha, so alpha 0.5 at
// opacity 0.5 gives 0.25; secondary picks the tier and leaves the colour alone.
std::optional<Paint> OrvaneVectorImportMapper::convertPaint(
    const VectorPaint& paint, bool secondary, double opacity, const VectorImportContext& context)
{
    // A NaN or infinite opacity counts as 1. The test is needed because std::clamp passes NaN
    // through.
    opacity = std::clamp(std::isfinite(opacity) ? opacity : 1.0, 0.0, 1.0);
    const auto tier = secondary ? OrvaneCore::TierAssignment::secondary : OrvaneCore::TierAssignment::primary;
    // Made whole in one go: assigning into a default paint's variant confuses GCC's
    // initialisation analysis at -O2.
    const auto paintOf = [&](const OrvaneCore::MultiAssignment& multicolour) {
        return std::optional<Paint>(Paint {OrvaneCore::MonoAssignment::solid, tier, multicolour});
    };
    const auto colourOf = [&](const VectorColor& colour) {
        return paintOf(OrvaneCore::MultiAssignment::colour(
            {colour.red, colour.green, colour.blue, colour.alpha * opacity}));
    };
    switch (paint.kind()) {
    case VectorPaint::Kind::none:
        return std::nullopt;
    case VectorPaint::Kind::color:
        return colourOf(*paint.colorValue());
    case VectorPaint::Kind::currentColor:
        // The tint has no opacity of its own; a translucent current colour keeps its translucency
        // as the colour the file draws it in when nothing sets it, black.
        if (opacity < 1)
            return colourOf({0, 0, 0, 1});
        return paintOf(OrvaneCore::MultiAssignment::tint());
    case VectorPaint::Kind::reference:
        break;
    }
    const auto& reference = *paint.referenceValue();
    const auto& gradients = context.scene().defs.gradients;
    // A gradient without stops has no first colour to take, so it is handled like a missing
    // definition: the reference's fallback colour, or the tint when it has none.
    if (const auto found = gradients.find(reference.id);
        found != gradients.end() && !found->second.stops.empty()) {
        addWarning("Gradients can\u2019t be imported (Orvane paints are solid); a gradient was flattened to "
                   "its first colour stop.");
        return colourOf(found->second.stops.front().color);
    }
    addWarning("A paint referenced a pattern or missing definition; a solid colour was used instead.");
    return reference.fallback ? colourOf(*reference.fallback) : paintOf(OrvaneCore::MultiAssignment::tint());
}

// The outline is settled first, so a shape with an empty or unstorable path returns before it is
// counted, taken for the background or given a z number. Paints and stroke come next, then the
// clip, and the shape itself last, because it needs the clip's ID.
VectorMapResult OrvaneVectorImportMapper::mapShape(const VectorShape& shape, VectorImportContext& context)
{
    // A shape whose fill and stroke are both none (a frame an icon family keeps for its size, a
    // leftover guide) is kept like any invisible object, with its fill set to None and counted in
    // the warning: nothing the file holds is dropped without a word, and the exports leave out
    // what paints nothing.
    const auto filled = importedOutline(context.pathInParent(shape), shape.style.fillRule,
        importPaintVisible(shape.style.stroke, shape.style.strokeOpacity.value_or(1)));
    const KQCanvasCore::Path& path = filled.path;
    if (!filled.exact)
        addWarning(crossedEvenOddWarning);
    if (path.isEmpty())
        return VectorMapResult::handled();
    if (!isFinitePath(path)) {
        addWarning(importMapperTooLarge);
        return VectorMapResult::handled();
    }
    const auto& style = shape.style;

    bool secondary = false;
    double factor = 1;
    // Opacity has two readings. When hierarchy is inferred, 0.5 makes the paints secondary and 0.9
    // leaves them primary, and the factor stays 1, so the colours keep their alpha. Otherwise the
    // opacity becomes the factor: 0.5 with a fill opacity of 0.5 gives the fill a quarter of its
    // alpha.
    if (style.opacity) {
        if (m_inferHierarchy)
            secondary = *style.opacity < 0.85;
        else
            factor = *style.opacity;
    }
    // SVG paints a shape that names no fill, so a default colour stands in for it; a stroke that
    // is not named stays absent.
    const auto fill = convertPaint(style.fill.value_or(VectorPaint::color({})), secondary,
        style.fillOpacity.value_or(1) * factor, context);
    const auto strokePaint = style.stroke
        ? convertPaint(*style.stroke, secondary, style.strokeOpacity.value_or(1) * factor, context)
        : std::nullopt;

    // Visibility takes the opacity into account in both readings. Under inferred hierarchy a shape
    // at opacity 0 converts to a colour of full alpha, and this is what still makes it invisible.
    const double opacity = style.opacity.value_or(1);
    const bool fillVisible = fill
        && importPaintVisible(
            style.fill.value_or(VectorPaint::color({})), style.fillOpacity.value_or(1) * opacity);
    const bool strokeVisible = importPaintVisible(style.stroke, style.strokeOpacity.value_or(1) * opacity);
    Presence how = presence(shape);
    // The background does not pass this test even when it paints nothing, so it keeps its special
    // name and stays out of the count of invisible objects.
    if (how == Presence::shown && !fillVisible && !strokeVisible)
        how = Presence::invisible;
    if (how == Presence::invisible)
        ++m_hiddenImportCount;
    const bool unpainted = how != Presence::shown;

    // Stroke widths and dashes scale with the shape's placement on the canvas.
    const auto toCanvas = context.transformInCanvas(shape);
    // At an even canvas scale of 2, a stroke width of 3 becomes 6 and the dashes 4 2 become 8 4.
    const double scale = StrokeScaling::meanScale(toCanvas);
    std::optional<StrokeStyle> stroke;
    if (strokePaint) {
        // The warning is kept to strokes that will be seen; an invisible shape or the background
        // loses its stroke paint anyway.
        if (strokeVisible && !unpainted && !StrokeScaling::isUniform(toCanvas))
            addWarning("A stroke under an uneven scale or a skew has no Orvane equivalent; it was given one "
                       "width, the mean of its widths along and across.");
        // The minimum has to come first: std::max returns its first argument when the comparison
        // fails, so a NaN width becomes the minimum. An infinite width passes here and is cut to
        // the widest stroke below.
        double width = std::max(StrokeStyle::minimumWidth, style.strokeWidth.value_or(1) * scale);
        if (!(width <= importMapperWidestStroke)) {
            addWarning("A stroke wider than 1,000 points was made 1,000 points wide.");
            width = importMapperWidestStroke;
        }
        const auto widths = m_strokeWidthsVaryPerWeight ? StrokeStyle::rampWidths(width)
                                                        : OrvaneCore::Weighted<double>(width);
        std::optional<OrvaneCore::DashPattern> dash;
        if (style.dashPattern) {
            std::vector<double> lengths;
            for (const double length : *style.dashPattern)
                lengths.push_back(length * scale);
            dash = importedDash(std::move(lengths), style.dashPhase.value_or(0) * scale);
        }
        // A file that sets no miter limit has SVG's initial one; PDF's scenes always set theirs.
        constexpr double initialMiterLimit = 4;
        const double miterLimit = style.miterLimit.value_or(initialMiterLimit);
        stroke.emplace(*strokePaint, widths, importedStrokeCap(style.lineCap),
            importedStrokeJoin(style.lineJoin), std::isfinite(miterLimit) ? miterLimit : initialMiterLimit,
            std::move(dash), KQCanvasCore::StrokeAlignment::center, std::nullopt, true);
    }

    // With a clip, this first number goes to the clip mask and the mask shapes draw theirs next,
    // so the shape needs a new one of its own.
    std::int64_t zOrder = m_zBase + context.nextZ();
    std::shared_ptr<OrvaneCore::ClipMaskModel> clip;
    if (shape.clipPath && !shape.clipPath->empty()) {
        clip = makeShapeClip(shape, zOrder, context);
        zOrder = m_zBase + context.nextZ();
    }
    bool isRoot = false;
    const auto model = m_controller.shapes()->newObject(std::nullopt, [&](ShapeModel& created) {
        created.setName(how == Presence::background ? "Canvas Background"
                : shape.id && !shape.id->empty()    ? *shape.id
                                                    : "Imported Path");
        created.setZOrder(zOrder);
        created.setGeometry(OrvaneCore::ShapeGeometry::path(OrvaneCore::pathGeometryFromKQPath(path)));
        // The paints converted above are not used for the background and for invisible shapes,
        // although converting them may already have added a warning.
        if (unpainted) {
            created.setFill(Paint::noneEverywhere());
        } else {
            created.setHasFill(fill.has_value());
            if (fill)
                created.setFill(*fill);
            created.setHasStroke(stroke.has_value());
            if (stroke)
                created.setStroke(*stroke);
        }
        // makeShapeClip has already attached the clip mask to the parent. The shape belongs to the
        // clip instead, so it skips attach and is not recorded as a root.
        if (clip) {
            created.setClipMaskID(clip->id());
            created.setClipRole(1);
        } else {
            isRoot = attach(created, context);
        }
    });
    m_createdShapeIDs.push_back(model->id());
    if (isRoot)
        m_createdRootIDs.push_back(model->id());
    return VectorMapResult::handled();
}

// Every run that has characters and a finite position becomes a text shape with its own z number.
// Hidden text is counted once, however many runs it has.
void OrvaneVectorImportMapper::mapText(const VectorText& text, VectorImportContext& context)
{
    const bool hidden = text.style.isHidden || m_hidden.contains(text);
    const auto transform = context.containerTransform();
    // The scales are the lengths of the transformed axes and so cannot be negative: mirrored text
    // comes out unmirrored.
    const double sx = std::hypot(transform.a, transform.b);
    const double sy = std::hypot(transform.c, transform.d);
    if (!(sx > importMapperDegenerate) || !(sy > importMapperDegenerate))
        return;
    if (hidden)
        ++m_hiddenImportCount;
    // The tolerance grows with the scale: at sx 100, b may reach 0.0001 before the text counts as
    // rotated.
    if (std::abs(transform.b) > 1e-6 * sx || std::abs(transform.c) > 1e-6 * sy)
        addWarning("Rotated or skewed text was imported upright (only its position and scale carry over).");
    const double paintOpacity = text.style.opacity.value_or(1) * text.style.fillOpacity.value_or(1);
    const auto* fonts = importFonts();
    if (!fonts)
        return;

    for (const auto& run : text.runs) {
        KQText::AttributedText attributed;
        std::vector<platform::TextSpan> layoutSpans;
        std::optional<platform::Font> firstFont;
        bool uniform = true;
        for (const auto& span : run.spans) {
            // Sizes of zero, below zero or NaN fail the comparison and become 12.
            const double size = span.fontSize > 0 ? span.fontSize : 12;
            const auto weight = span.isBold ? platform::FontWeight::bold : platform::FontWeight::regular;
            const auto slant = span.isItalic ? platform::FontSlant::italic : platform::FontSlant::upright;
            std::optional<platform::Font> font;
            if (span.fontFamily)
                font = fonts->font(*span.fontFamily, weight, slant, size);
            // Reached when no family is named or the named one is not found. The system font takes
            // the span's size and weight but not its slant.
            if (!font)
                font = fonts->systemFont(size, weight);
            KQText::TextAttributes attributes;
            attributes.set(KQText::TextAttributeKey::font, *font);
            if (span.dx != 0)
                attributes.set(KQText::TextAttributeKey::kern, span.dx);
            const auto characters = platform::toUTF16(span.text);
            // An empty span leaves before it can set firstFont or make the run count as mixed.
            if (characters.empty())
                continue;
            attributed.replace({attributed.length(), 0}, characters, attributes);
            platform::TextSpan layoutSpan {characters.size(), *font};
            if (span.dx != 0)
                layoutSpan.kern = span.dx;
            // SVG's dy counts downwards, and the baseline offset takes the opposite sign: a dy of
            // 3 is stored as -3.
            layoutSpan.baselineOffset = -span.dy;
            layoutSpans.push_back(std::move(layoutSpan));
            if (!firstFont)
                firstFont = *font;
            else if (!(*font == *firstFont))
                uniform = false;
            // The geometry has room for one family and one size. A second font, a dx or a dy
            // anywhere in the run clears uniform, and the per-span styling is then stored as well.
            if (span.dx != 0 || span.dy != 0)
                uniform = false;
        }
        if (attributed.isEmpty() || !firstFont)
            continue;

        std::vector<std::optional<VectorPaint>> fills;
        for (const auto& span : run.spans) {
            if (std::ranges::find(fills, span.fill) == fills.end())
                fills.push_back(span.fill);
        }
        if (fills.size() > 1)
            addWarning("Text with more than one colour was imported in its first colour.");
        const auto& firstFill = run.spans.front().fill;
        const auto paint
            = convertPaint(firstFill.value_or(VectorPaint::color({})), false, paintOpacity, context);

        // Measured in the text's own units, before sx applies. Without a layout the width stays 0,
        // and the run starts at its origin whatever its anchor.
        double width = 0;
        if (const auto layout = platform::TextLayout::make(attributed.string(), layoutSpans))
            width = layout->size().width;
        // The stored baseline is the left end of the run, so other anchors are moved back to it: a
        // width of 40 at sx 2 shifts by 40 for middle and by 80 for end.
        double anchorShift = 0;
        if (run.anchor == VectorTextAnchor::middle)
            anchorShift = width * sx * 0.5;
        else if (run.anchor == VectorTextAnchor::end)
            anchorShift = width * sx;
        auto baseline = transform.apply(run.origin);
        baseline.x -= anchorShift;
        // Tested before a z number is drawn, so a run left out takes none; the remaining runs
        // still go through.
        if (!std::isfinite(baseline.x) || !std::isfinite(baseline.y) || !std::isfinite(sx)
            || !std::isfinite(sy)) {
            addWarning(importMapperTooLarge);
            continue;
        }

        OrvaneCore::TextGeometry geometry;
        geometry.string = platform::toUTF8(attributed.string());
        geometry.fontFamily = firstFont->familyName();
        geometry.fontSize = firstFont->pointSize();
        geometry.baseline = baseline;
        geometry.scaleX = sx;
        geometry.scaleY = sy;
        if (!uniform)
            geometry.styling = textStyling(attributed, OrvaneCore::Weight::regular, true, *fonts).styling;

        const std::int64_t zOrder = m_zBase + context.nextZ();
        bool isRoot = false;
        const auto model = m_controller.shapes()->newObject(std::nullopt, [&](ShapeModel& created) {
            created.setName("Text");
            created.setZOrder(zOrder);
            created.setGeometry(OrvaneCore::ShapeGeometry::text(geometry));
            // The paint is empty when the first span's fill is none. Such text is kept without
            // paint, as hidden text is, instead of being dropped.
            created.setFill(hidden || !paint ? Paint::noneEverywhere() : *paint);
            isRoot = attach(created, context);
        });
        if (isRoot)
            m_createdRootIDs.push_back(model->id());
    }
}

} // namespace OrvaneAppKit
