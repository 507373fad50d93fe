#include "OrvaneCore/Package/ColourOverrideContainer.h"

#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"

namespace OrvaneCore {

ColourOverrideContainer::ColourOverrideContainer(std::shared_ptr<GroupModel> group)
    : m_object(std::move(group))
{
}

ColourOverrideContainer::ColourOverrideContainer(std::shared_ptr<ClipMaskModel> clip)
    : m_object(std::move(clip))
{
}

namespace {

template<class Read> decltype(auto) visitContainer(const auto& object, Read read)
{
    return std::visit([&](const auto& container) -> decltype(auto) { return read(*container); }, object);
}

} // namespace

const KQFile::ModelID& ColourOverrideContainer::id() const
{
    return visitContainer(m_object, [](const auto& c) -> const KQFile::ModelID& { return c.id(); });
}

bool ColourOverrideContainer::overridesChildColours() const
{
    return visitContainer(m_object, [](const auto& c) { return c.overridesChildColours(); });
}

std::optional<ColourOverride> ColourOverrideContainer::colourOverride() const
{
    return visitContainer(m_object, [](const auto& c) { return c.colourOverride(); });
}

std::optional<ColourOverride> ColourOverrideContainer::liveColourOverride() const
{
    if (!overridesChildColours())
        return std::nullopt;
    return colourOverride();
}

Knockout ColourOverrideContainer::knockout() const
{
    return visitContainer(m_object, [](const auto& c) { return c.knockout(); });
}

bool ColourOverrideContainer::canPulse() const
{
    return visitContainer(m_object, [](const auto& c) { return c.canPulse(); });
}

bool ColourOverrideContainer::canRotate() const
{
    return visitContainer(m_object, [](const auto& c) { return c.canRotate(); });
}

std::vector<std::string> ColourOverrideContainer::tags() const
{
    return visitContainer(m_object, [](const auto& c) { return c.tags(); });
}

bool ColourOverrideContainer::isValueDrivenShadingStep() const
{
    return visitContainer(m_object, [](const auto& c) { return c.isValueDrivenShadingStep(); });
}

bool ColourOverrideContainer::isVisible() const
{
    return visitContainer(m_object, [](const auto& c) { return c.isVisible(); });
}

std::int64_t ColourOverrideContainer::zOrder() const
{
    return visitContainer(m_object, [](const auto& c) { return c.zOrder(); });
}

std::string ColourOverrideContainer::displayName() const
{
    if (const auto* g = group())
        return (*g)->name();
    return "Clipping Group";
}

} // namespace OrvaneCore
