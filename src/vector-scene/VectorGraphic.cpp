#include "vector-scene/VectorGraphic.h"

namespace KQVectorScene {

namespace {

template<class Payload, class Variant> const Payload* payload(const Variant& variant)
{
    const auto* box = std::get_if<std::shared_ptr<const Payload>>(&variant);
    return box ? box->get() : nullptr;
}

} // namespace

const VectorGroup* VectorGraphic::group() const
{
    return payload<VectorGroup>(m_payload);
}
const VectorShape* VectorGraphic::shape() const
{
    return payload<VectorShape>(m_payload);
}
const VectorText* VectorGraphic::text() const
{
    return payload<VectorText>(m_payload);
}
const VectorImage* VectorGraphic::image() const
{
    return payload<VectorImage>(m_payload);
}
const VectorForeign* VectorGraphic::foreign() const
{
    return payload<VectorForeign>(m_payload);
}

} // namespace KQVectorScene
