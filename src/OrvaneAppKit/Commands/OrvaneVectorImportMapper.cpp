#include "OrvaneAppKit/Commands/OrvaneVectorImportMapper.h"

#include "OrvaneAppKit/Commands/EvenOddOutline.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <cmath>
#include <string>

namespace OrvaneAppKit {

using namespace KQVectorScene;
using OrvaneCore::Paint;
using OrvaneCore::ShapeModel;
using OrvaneCore::StrokeStyle;

namespace {

bool paints(const std::optional<VectorPaint>& paint)
{
    return paint && paint->kind() != VectorPaint::Kind::none;
}

OrvaneCore::StrokeCap strokeCap(std::optional<platform::LineCap> cap)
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

OrvaneCore::StrokeJoin strokeJoin(std::optional<platform::LineJoin> join)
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

bool isReference(const std::optional<VectorPaint>& paint)
{
    return paint && paint->kind() == VectorPaint::Kind::reference;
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

OrvaneVectorImportMapper::~OrvaneVectorImportMapper()
{
    closeChangeGroups();
}

void OrvaneVectorImportMapper::closeChangeGroups()
{
    if (!m_changeGroupsOpen)
        return;
    m_changeGroupsOpen = false;
    m_controller.shapes()->popChangeGroup();
    m_controller.groups()->popChangeGroup();
    m_controller.clipMasks()->popChangeGroup();
}

KQFile::ObjectDictionary OrvaneVectorImportMapper::destinationFields(const VectorImportContext& context) const
{
    if (const auto& parent = context.parent()) {
        const auto group = std::static_pointer_cast<OrvaneCore::GroupModel>(parent);
        KQFile::ObjectDictionary fields;
        fields["parentGroupID"] = group->id().stringValue();
        return fields;
    }
    return m_destination;
}

void OrvaneVectorImportMapper::warnOnce(bool& noted, std::string text)
{
    if (noted)
        return;
    noted = true;
    m_warnings.push_back(std::move(text));
}

void OrvaneVectorImportMapper::willBeginImport(VectorImportContext& context)
{
    m_facts = BackgroundDetection::detect(context.scene().root.children);
    m_hidden = BackgroundDetection::HiddenMembership(m_facts);
    // A mapper that imports twice still leaves one group open at a time.
    closeChangeGroups();
    m_controller.shapes()->pushChangeGroup();
    m_controller.groups()->pushChangeGroup();
    m_controller.clipMasks()->pushChangeGroup();
    m_changeGroupsOpen = true;
}

void OrvaneVectorImportMapper::didEndImport(const VectorImportResult&, VectorImportContext&)
{
    closeChangeGroups();
    if (m_backgroundApplied)
        m_warnings.push_back("A page-background rectangle behind the artwork was imported as \u201cCanvas "
                             "Background\u201d with its fill set to None.");
    if (m_hiddenImportCount == 1)
        m_warnings.push_back(
            "1 invisible object was imported with its fill set to None (nothing is dropped).");
    else if (m_hiddenImportCount > 1)
        m_warnings.push_back(std::to_string(m_hiddenImportCount)
            + " invisible objects were imported with their fills set to None (nothing is dropped).");
}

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
    switch (graphic.kind()) {
    case VectorGraphic::Kind::group: {
        const auto& group = *graphic.group();
        if (group.clipPath)
            warnOnce(m_notedClip, "Clipping paths were ignored; the clipped artwork was imported whole.");
        if (!m_inferHierarchy || group.children.size() < 2)
            return VectorMapResult::handled();
        // The group's children keep their canvas coordinates inside a group without transform.
        const std::int64_t zOrder = m_zBase + context.nextZ();
        const auto parentFields = destinationFields(context);
        const auto model
            = m_controller.groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& created) {
                  (void)created.decode(parentFields);
                  created.setName(group.id && !group.id->empty() ? *group.id : "Group");
                  created.setZOrder(zOrder);
              });
        m_createdGroupIDs.push_back(model->id());
        if (!context.parent())
            m_createdRootIDs.push_back(model->id());
        return VectorMapResult::handled(model);
    }
    case VectorGraphic::Kind::shape: {
        return mapShape(*graphic.shape(), context);
    }
    case VectorGraphic::Kind::text:
        warnOnce(m_notedText, "Text can\u2019t be imported; it was skipped.");
        return VectorMapResult::consumedSubtree();
    case VectorGraphic::Kind::image:
        warnOnce(m_notedImage, "Embedded images can\u2019t be imported; they were skipped.");
        return VectorMapResult::consumedSubtree();
    case VectorGraphic::Kind::foreign:
        return VectorMapResult::skip();
    }
    return VectorMapResult::skip();
}

VectorUnsupportedDisposition OrvaneVectorImportMapper::disposition(
    const VectorUnsupportedFeature&, const VectorGraphic&, VectorImportContext&)
{
    return VectorUnsupportedDisposition::skip;
}

VectorMapResult OrvaneVectorImportMapper::mapShape(const VectorShape& shape, VectorImportContext& context)
{
    KQCanvasCore::Path path = context.pathInCanvas(shape);
    if (shape.style.fillRule == KQCanvasCore::FillRule::evenOdd) {
        path.fillRule = KQCanvasCore::FillRule::evenOdd;
        path = EvenOddOutline::nonZeroEquivalent(path);
    }
    if (path.isEmpty())
        return VectorMapResult::skip();
    if (shape.clipPath)
        warnOnce(m_notedClip, "Clipping paths were ignored; the clipped artwork was imported whole.");
    const Presence how = presence(shape);
    if (how == Presence::invisible)
        ++m_hiddenImportCount;
    const bool shown = how == Presence::shown;
    const bool filled = shown && paints(shape.style.fill.value_or(VectorPaint::color({})));
    const bool stroked = shown && paints(shape.style.stroke);
    if (isReference(shape.style.fill) || isReference(shape.style.stroke))
        warnOnce(m_notedGradient, "Gradients and patterns were imported as plain paint.");

    // Stroke widths scale with the shape's placement on the canvas.
    const auto toCanvas = context.transformInCanvas(shape);
    const double scale = std::sqrt(std::abs(toCanvas.determinant()));
    const double width = shape.style.strokeWidth.value_or(1) * (std::isfinite(scale) ? scale : 1);
    const auto widths = m_strokeWidthsVaryPerWeight
        ? StrokeStyle::rampWidths(width)
        : OrvaneCore::Weighted<double>(std::max(StrokeStyle::minimumWidth, width));
    const StrokeStyle stroke(stroked ? Paint::defaultPaint() : Paint::noneEverywhere(), widths,
        strokeCap(shape.style.lineCap), strokeJoin(shape.style.lineJoin), shape.style.miterLimit.value_or(4),
        std::nullopt, KQCanvasCore::StrokeAlignment::center, std::nullopt, true);

    const std::int64_t zOrder = m_zBase + context.nextZ();
    const auto parentFields = destinationFields(context);
    const auto model = m_controller.shapes()->newObject(std::nullopt, [&](ShapeModel& created) {
        (void)created.decode(parentFields);
        created.setName(how == Presence::background ? "Canvas Background"
                : shape.id && !shape.id->empty()    ? *shape.id
                                                    : "Path");
        created.setGeometry(OrvaneCore::ShapeGeometry::path(OrvaneCore::pathGeometryFromKQPath(path)));
        created.setFill(filled ? Paint::defaultPaint() : Paint::noneEverywhere());
        created.setStroke(stroke);
        created.setZOrder(zOrder);
    });
    m_createdShapeIDs.push_back(model->id());
    if (!context.parent())
        m_createdRootIDs.push_back(model->id());
    return VectorMapResult::handled();
}

} // namespace OrvaneAppKit
