#include "KQFileScripting/ScriptObjectSpecifier.h"

#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptObject.h"

#include <algorithm>
#include <cctype>

namespace KQFileScripting {

namespace {

// Unique identifiers are UUID texts, which scripts may give in either case.
bool sameUniqueID(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

} // namespace

std::optional<ScriptObjectSpecifier::Objects> ScriptObjectSpecifier::select(
    ScriptObject& container, const ScriptElement& element) const
{
    return element.list ? element.list(container) : Objects {};
}

std::string ScriptObjectSpecifier::description() const
{
    std::string text = m_containerSpecifier ? m_containerSpecifier->description() : std::string("root");
    text += '/';
    text += m_key;
    text += '[';
    text += formDescription();
    text += ']';
    return text;
}

std::optional<ScriptObjectSpecifier::Objects> ScriptObjectSpecifier::resolve(
    const ScriptObjectSpecifier& specifier, ScriptObject& root)
{
    std::shared_ptr<ScriptObject> container;
    ScriptObject* containerObject = &root;
    if (specifier.m_containerSpecifier) {
        container = resolveOne(*specifier.m_containerSpecifier, root);
        if (!container)
            return std::nullopt;
        containerObject = container.get();
    }
    if (dynamic_cast<const PropertySpecifier*>(&specifier)) {
        auto object = containerObject->propertyObject(specifier.m_key);
        if (!object)
            return std::nullopt;
        return Objects {std::move(object)};
    }
    const ScriptElement* element = containerObject->scriptClass().element(specifier.m_key);
    if (!element)
        return std::nullopt;
    return specifier.select(*containerObject, *element);
}

std::shared_ptr<ScriptObject> ScriptObjectSpecifier::resolveOne(
    const ScriptObjectSpecifier& specifier, ScriptObject& root)
{
    auto objects = resolve(specifier, root);
    if (!objects || objects->size() != 1)
        return nullptr;
    return objects->front();
}

std::optional<ScriptObjectSpecifier::Objects> UniqueIDSpecifier::select(
    ScriptObject& container, const ScriptElement& element) const
{
    if (element.byUniqueID) {
        auto found = element.byUniqueID(container, m_uniqueID);
        if (!found)
            return std::nullopt;
        return Objects {std::move(found)};
    }
    if (!element.list)
        return std::nullopt;
    for (auto& each : element.list(container)) {
        if (each && sameUniqueID(each->uniqueID(), m_uniqueID))
            return Objects {std::move(each)};
    }
    return std::nullopt;
}

std::optional<ScriptObjectSpecifier::Objects> IndexSpecifier::select(
    ScriptObject& container, const ScriptElement& element) const
{
    if (!element.list)
        return std::nullopt;
    auto all = element.list(container);
    const auto count = static_cast<std::int64_t>(all.size());
    const std::int64_t position = m_index > 0 ? m_index - 1 : count + m_index;
    if (m_index == 0 || position < 0 || position >= count)
        return std::nullopt;
    return Objects {std::move(all[static_cast<std::size_t>(position)])};
}

std::optional<ScriptObjectSpecifier::Objects> NameSpecifier::select(
    ScriptObject& container, const ScriptElement& element) const
{
    if (!element.list)
        return std::nullopt;
    for (auto& each : element.list(container)) {
        if (!each)
            continue;
        const ScriptProperty* name = each->scriptClass().property("scriptingName");
        if (!name || !name->get)
            continue;
        const ScriptValue value = name->get(*each);
        if (const auto* text = value.text(); text && *text == m_name)
            return Objects {std::move(each)};
    }
    return std::nullopt;
}

} // namespace KQFileScripting
