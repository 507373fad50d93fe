#include "OrvaneCore/Package/ColorOverrideContainer.h"

#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"

namespace OrvaneCore {

ColorOverrideContainer::ColorOverrideContainer(std::shared_ptr<GroupModel> group)
    : m_object(std::move(group))
{
}

ColorOverrideContainer::ColorOverrideContainer(std::shared_ptr<ClipMaskModel> clip)
    : m_object(std::move(clip))
{
}

namespace {

template<class Read> decltype(auto) visitContainer(const auto& object, Read read)
{
    return std::visit([&](const auto& container) -> decltype(auto) { return read(*container); }, object);
}

} // namespace

const KQFile::ModelID& ColorOverrideContainer::id() const
{
    return visitContainer(m_object, [](const auto& c) -> const KQFile::ModelID& { return c.id(); });
}

bool ColorOverrideContainer::overridesChildColours() const
{
    return visitContainer(m_object, [](const auto& c) { return c.overridesChildColours(); });
}

std::optional<ColorOverride> ColorOverrideContainer::colourOverride() const
{
    return visitContainer(m_object, [](const auto& c) { return c.colourOverride(); });
}

std::optional<ColorOverride> ColorOverrideContainer::liveColourOverride() const
{
    if (!overridesChildColours())
        return std::nullopt;
    return colourOverride();
}

Knockout ColorOverrideContainer::knockout() const
{
    return visitContainer(m_object, [](const auto& c) { return c.knockout(); });
}

bool ColorOverrideContainer::canPulse() const
{
    return visitContainer(m_object, [](const auto& c) { return c.canPulse(); });
}

bool ColorOverrideContainer::canRotate() const
{
    return visitContainer(m_object, [](const auto& c) { return c.canRotate(); });
}

std::vector<std::string> ColorOverrideContainer::tags() const
{
    return visitContainer(m_object, [](const auto& c) { return c.tags(); });
}

bool ColorOverrideContainer::isValueDrivenShadingStep() const
{
    return visitContainer(m_object, [](const auto& c) { return c.isValueDrivenShadingStep(); });
}

bool ColorOverrideContainer::isVisible() const
{
    return visitContainer(m_object, [](const auto& c) { return c.isVisible(); });
}

std::int64_t ColorOverrideContainer::zOrder() const
{
    return visitContainer(m_object, [](const auto& c) { return c.zOrder(); });
}

std::string ColorOverrideContainer::displayName() const
{
    if (const auto* g = group())
        return (*g)->name();
    return "Clipping Group";
}

} // namespace OrvaneCore
