// What a graphic does with the payload it holds: boxing it, and its transform, tag and equality
// for whichever kind it is. Kept apart from the graphic's own file because it needs every kind of
// payload, and groups and shapes hold graphics in turn.
#include "vector-scene/VectorForeign.h"
#include "vector-scene/VectorGraphic.h"
#include "vector-scene/VectorGroup.h"
#include "vector-scene/VectorImage.h"
#include "vector-scene/VectorShape.h"
#include "vector-scene/VectorText.h"

namespace KQVectorScene {

VectorGraphic::VectorGraphic(VectorGroup group)
    : m_payload(std::make_shared<const VectorGroup>(std::move(group)))
{
}

VectorGraphic::VectorGraphic(VectorShape shape)
    : m_payload(std::make_shared<const VectorShape>(std::move(shape)))
{
}

VectorGraphic::VectorGraphic(VectorText text)
    : m_payload(std::make_shared<const VectorText>(std::move(text)))
{
}

VectorGraphic::VectorGraphic(VectorImage image)
    : m_payload(std::make_shared<const VectorImage>(std::move(image)))
{
}

VectorGraphic::VectorGraphic(VectorForeign foreign)
    : m_payload(std::make_shared<const VectorForeign>(std::move(foreign)))
{
}

namespace {

std::string localName(const VectorName& name)
{
    return std::string(name.local());
}

} // namespace

const platform::AffineTransform& VectorGraphic::transform() const
{
    return std::visit(
        [](const auto& box) -> const platform::AffineTransform& { return box->transform; }, m_payload);
}

std::string VectorGraphic::tag() const
{
    if (const VectorGroup* value = group())
        return localName(value->source.name);
    if (const VectorShape* value = shape())
        return localName(value->source.name);
    if (const VectorImage* value = image())
        return localName(value->source.name);
    if (const VectorText* value = text())
        return localName(value->element.name);
    return localName(foreign()->element.name);
}

bool operator==(const VectorGraphic& a, const VectorGraphic& b)
{
    if (a.m_payload.index() != b.m_payload.index())
        return false;
    return std::visit(
        [&](const auto& box) {
            using Box = std::decay_t<decltype(box)>;
            const Box& other = std::get<Box>(b.m_payload);
            return *box == *other;
        },
        a.m_payload);
}

} // namespace KQVectorScene
