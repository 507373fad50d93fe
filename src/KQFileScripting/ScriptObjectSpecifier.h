#pragma once

// How a script names an object: as elements (under a key) of a container of some class, itself
// named by the container's specifier (none for the root object: the document or application the
// script talks to). The plain specifier names every element under the key; the subclasses pick one
// by index, name or unique identifier. Specifiers are evaluated anew on every use, so a reference
// whose object has gone finds nothing.

#include "KQFileScripting/ScriptClassDescription.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KQFileScripting {

class ScriptObject;
struct ScriptElement;

class ScriptObjectSpecifier {
public:
    using Objects = std::vector<std::shared_ptr<ScriptObject>>;

    ScriptObjectSpecifier(std::shared_ptr<const ScriptClassDescription> containerClassDescription,
        std::shared_ptr<const ScriptObjectSpecifier> containerSpecifier, std::string key)
        : m_containerClassDescription(std::move(containerClassDescription))
        , m_containerSpecifier(std::move(containerSpecifier))
        , m_key(std::move(key))
    {
    }
    virtual ~ScriptObjectSpecifier() = default;

    const std::shared_ptr<const ScriptClassDescription>& containerClassDescription() const
    {
        return m_containerClassDescription;
    }
    const std::shared_ptr<const ScriptObjectSpecifier>& containerSpecifier() const
    {
        return m_containerSpecifier;
    }
    const std::string& key() const { return m_key; }

    // The objects this specifier names among the container's elements; none when the form names
    // an element that is not there.
    virtual std::optional<Objects> select(ScriptObject& container, const ScriptElement& element) const;
    // A text that differs exactly when two specifiers name different things (for equality and
    // hashing): the container's description, the key and the form.
    std::string description() const;

    // Evaluates the chain from the root: every container must resolve to exactly one object. None
    // when any step finds nothing.
    static std::optional<Objects> resolve(const ScriptObjectSpecifier& specifier, ScriptObject& root);
    // The one object a specifier names; none when it names nothing or several.
    static std::shared_ptr<ScriptObject> resolveOne(
        const ScriptObjectSpecifier& specifier, ScriptObject& root);

    friend bool operator==(const ScriptObjectSpecifier& a, const ScriptObjectSpecifier& b)
    {
        return a.description() == b.description();
    }

protected:
    virtual std::string formDescription() const { return "every"; }

private:
    std::shared_ptr<const ScriptClassDescription> m_containerClassDescription;
    std::shared_ptr<const ScriptObjectSpecifier> m_containerSpecifier;
    std::string m_key;
};

// An element named by its unique identifier (a model object's UUID text).
class UniqueIDSpecifier final : public ScriptObjectSpecifier {
public:
    UniqueIDSpecifier(std::shared_ptr<const ScriptClassDescription> containerClassDescription,
        std::shared_ptr<const ScriptObjectSpecifier> containerSpecifier, std::string key,
        std::string uniqueID)
        : ScriptObjectSpecifier(
            std::move(containerClassDescription), std::move(containerSpecifier), std::move(key))
        , m_uniqueID(std::move(uniqueID))
    {
    }

    const std::string& uniqueID() const { return m_uniqueID; }
    std::optional<Objects> select(ScriptObject& container, const ScriptElement& element) const override;

protected:
    std::string formDescription() const override { return "id " + m_uniqueID; }

private:
    std::string m_uniqueID;
};

// An element named by its position, 1 for the first; negative positions count from the end.
class IndexSpecifier final : public ScriptObjectSpecifier {
public:
    IndexSpecifier(std::shared_ptr<const ScriptClassDescription> containerClassDescription,
        std::shared_ptr<const ScriptObjectSpecifier> containerSpecifier, std::string key, std::int64_t index)
        : ScriptObjectSpecifier(
            std::move(containerClassDescription), std::move(containerSpecifier), std::move(key))
        , m_index(index)
    {
    }

    std::int64_t index() const { return m_index; }
    std::optional<Objects> select(ScriptObject& container, const ScriptElement& element) const override;

protected:
    std::string formDescription() const override { return "index " + std::to_string(m_index); }

private:
    std::int64_t m_index;
};

// The first element whose name (its "scriptingName" key) is the text.
class NameSpecifier final : public ScriptObjectSpecifier {
public:
    NameSpecifier(std::shared_ptr<const ScriptClassDescription> containerClassDescription,
        std::shared_ptr<const ScriptObjectSpecifier> containerSpecifier, std::string key, std::string name)
        : ScriptObjectSpecifier(
            std::move(containerClassDescription), std::move(containerSpecifier), std::move(key))
        , m_name(std::move(name))
    {
    }

    const std::string& name() const { return m_name; }
    std::optional<Objects> select(ScriptObject& container, const ScriptElement& element) const override;

protected:
    std::string formDescription() const override { return "named " + m_name; }

private:
    std::string m_name;
};

// The object a property of the container stands for (its propertyObject under the key).
class PropertySpecifier final : public ScriptObjectSpecifier {
public:
    using ScriptObjectSpecifier::ScriptObjectSpecifier;

protected:
    std::string formDescription() const override { return "property"; }
};

} // namespace KQFileScripting
