#include "KQFileScripting/ScriptKernel.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptCommand.h"
#include "KQFileScripting/ScriptObject.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "KQFileScripting/ScriptingEdit.h"

namespace KQFileScripting {

namespace {

class KernelCommand final : public ScriptCommand {
public:
    explicit KernelCommand(std::function<ScriptValue()> body)
        : m_body(std::move(body))
    {
    }
    std::any performDefaultImplementation() override
    {
        m_value = m_body();
        return {};
    }
    ScriptResult result() const
    {
        if (scriptErrorNumber() != 0)
            return {ScriptValue {}, scriptErrorNumber(), scriptErrorString().value_or(std::string())};
        return {m_value, 0, {}};
    }

private:
    std::function<ScriptValue()> m_body;
    ScriptValue m_value;
};

ScriptResult runKernelCommand(const std::function<ScriptValue()>& body, ScriptRecord arguments = {})
{
    KernelCommand command(body);
    command.setEvaluatedArguments(std::move(arguments));
    command.execute();
    return command.result();
}

ScriptKernel::Specifier containerSpecifierOf(const ScriptValue& container)
{
    const auto* ref = container.objectRef();
    return ref ? ref->specifier : nullptr;
}

// What a request reports when the target's class has no entry under the key, or one without
// what the request needs.
struct KernelMissingEntry {
    int errorNumber;
    const char* message;
};

// Runs a request as one command: resolves the target, finds its class's entry under the key
// (property, element or command, through `lookup`) and hands both to the body.
template<class Entry, class Usable, class Body>
ScriptResult runKernelEntryCommand(const ScriptKernel& kernel, const ScriptValue& target,
    std::string_view key, const Entry* (ScriptClass::*lookup)(std::string_view) const, Usable usable,
    KernelMissingEntry missing, Body body, ScriptRecord arguments = {})
{
    return runKernelCommand(
        [&]() -> ScriptValue {
            auto object = kernel.resolve(target);
            if (!object)
                return {};
            const Entry* entry = (object->scriptClass().*lookup)(key);
            if (!entry || !usable(*entry)) {
                ModelFacade::reportScriptError(missing.errorNumber, missing.message);
                return {};
            }
            return body(*object, *entry);
        },
        std::move(arguments));
}

const KernelMissingEntry kernelMissingElements {
    noSuchObjectErrorNumber, "That object doesn't have those elements."};

bool kernelElementIsListed(const ScriptElement& element)
{
    return static_cast<bool>(element.list);
}

} // namespace

void ScriptObject::setScriptingProperties(const ScriptRecord& record)
{
    for (const auto& [key, value] : record) {
        setScriptProperty(*this, key, value);
        const auto* command = ScriptCommand::currentCommand();
        if (command && command->scriptErrorNumber() != 0)
            return;
    }
}

void setScriptProperty(ScriptObject& object, std::string_view key, const ScriptValue& value)
{
    const ScriptProperty* property = object.scriptClass().property(key);
    if (!property) {
        ScriptCommand::report(scriptCantSetErrorNumber, "That object doesn't have that property.");
        return;
    }
    if (!property->set) {
        ScriptCommand::report(scriptCantSetErrorNumber, "That property can't be set.");
        return;
    }
    property->set(object, value);
}

ScriptKernel::ScriptKernel(Root root)
    : m_root(std::move(root))
{
}

std::shared_ptr<ScriptObject> ScriptKernel::resolve(const ScriptValue& target) const
{
    auto rootObject = root();
    std::shared_ptr<ScriptObject> found;
    if (!rootObject) {
    } else if (target.isMissing() || target.isNull()) {
        found = rootObject;
    } else if (const auto* ref = target.objectRef()) {
        found = ref->specifier ? ScriptObjectSpecifier::resolveOne(*ref->specifier, *rootObject) : rootObject;
    }
    if (!found)
        ModelFacade::reportNoSuchObject(std::nullopt);
    return found;
}

ScriptValue ScriptKernel::reference(const ScriptObject& object)
{
    return ScriptObjectRef {object.objectSpecifier()};
}

ScriptResult ScriptKernel::get(const ScriptValue& target, std::string_view key)
{
    return runKernelEntryCommand(
        *this, target, key, &ScriptClass::property,
        [](const ScriptProperty& property) { return static_cast<bool>(property.get); },
        {noSuchObjectErrorNumber, "That object doesn't have that property."},
        [](ScriptObject& object, const ScriptProperty& property) { return property.get(object); });
}

ScriptResult ScriptKernel::set(const ScriptValue& target, std::string_view key, const ScriptValue& value)
{
    return runKernelCommand([&]() -> ScriptValue {
        if (auto object = resolve(target))
            setScriptProperty(*object, key, value);
        return {};
    });
}

ScriptResult ScriptKernel::setProperties(const ScriptValue& target, const ScriptRecord& record)
{
    return runKernelCommand([&]() -> ScriptValue {
        if (auto object = resolve(target))
            object->setScriptingProperties(record);
        return {};
    });
}

ScriptResult ScriptKernel::elements(const ScriptValue& target, std::string_view key)
{
    return runKernelEntryCommand(*this, target, key, &ScriptClass::element, &kernelElementIsListed,
        kernelMissingElements, [&](ScriptObject& object, const ScriptElement& element) -> ScriptValue {
            ScriptList list;
            const auto objects = element.list(object);
            list.reserve(objects.size());
            std::int64_t position = 0;
            for (const auto& each : objects) {
                ++position;
                auto specifier = each ? each->objectSpecifier() : nullptr;
                if (!specifier)
                    specifier = std::make_shared<IndexSpecifier>(
                        nullptr, containerSpecifierOf(target), std::string(key), position);
                list.push_back(ScriptObjectRef {std::move(specifier)});
            }
            return list;
        });
}

ScriptResult ScriptKernel::count(const ScriptValue& target, std::string_view key)
{
    return runKernelEntryCommand(*this, target, key, &ScriptClass::element, &kernelElementIsListed,
        kernelMissingElements, [](ScriptObject& object, const ScriptElement& element) -> ScriptValue {
            return static_cast<std::int64_t>(element.list(object).size());
        });
}

ScriptResult ScriptKernel::remove(const ScriptValue& target, std::string_view key, std::int64_t index)
{
    return runKernelEntryCommand(
        *this, target, key, &ScriptClass::element,
        [](const ScriptElement& element) { return static_cast<bool>(element.remove); },
        {scriptCantSetErrorNumber, "Those elements can't be deleted."},
        [&](ScriptObject& object, const ScriptElement& element) -> ScriptValue {
            element.remove(object, index - 1);
            return {};
        });
}

ScriptResult ScriptKernel::make(const ScriptValue& target, std::string_view key,
    const ScriptRecord& properties, std::string_view requestedClass)
{
    return runKernelEntryCommand(
        *this, target, key, &ScriptClass::element,
        [](const ScriptElement& element) { return element.make || element.makeOfClass; },
        {scriptCantSetErrorNumber, "Those elements can't be made."},
        [&](ScriptObject& object, const ScriptElement& element) -> ScriptValue {
            const auto makeElement = [&]() -> ScriptValue {
                auto made = element.makeOfClass
                    ? element.makeOfClass(object,
                        requestedClass.empty() ? std::string_view(element.elementClass) : requestedClass,
                        properties)
                    : element.make(object, properties);
                return made ? reference(*made) : ScriptValue {};
            };
            // Made inside a document's object: the new object and its properties are one step.
            const auto* container = dynamic_cast<const ModelFacade*>(&object);
            if (const auto controller = container ? container->controller() : nullptr)
                return ScriptingEdit::perform(*controller, std::string("Create"), makeElement);
            return makeElement();
        });
}

ScriptResult ScriptKernel::command(
    const ScriptValue& target, std::string_view key, const ScriptRecord& arguments)
{
    return runKernelEntryCommand(
        *this, target, key, &ScriptClass::command, [](const ScriptCommandHandler&) { return true; },
        {scriptNotUnderstoodErrorNumber, "That object doesn't understand that command."},
        [&](ScriptObject& object, const ScriptCommandHandler& handler) {
            return handler.handle(object, arguments);
        },
        arguments);
}

ScriptResult ScriptKernel::exists(const ScriptValue& target)
{
    auto result = runKernelCommand([&]() -> ScriptValue { return static_cast<bool>(resolve(target)); });
    if (!result.succeeded())
        return {false, 0, {}};
    return result;
}

ScriptResult ScriptKernel::run(
    const ScriptValue& target, const std::function<ScriptValue(ScriptObject&)>& work)
{
    return runKernelCommand([&]() -> ScriptValue {
        auto object = resolve(target);
        return object ? work(*object) : ScriptValue {};
    });
}

ScriptValue ScriptKernel::byIndex(const ScriptValue& container, std::string key, std::int64_t index)
{
    return ScriptObjectRef {
        std::make_shared<IndexSpecifier>(nullptr, containerSpecifierOf(container), std::move(key), index)};
}

ScriptValue ScriptKernel::byName(const ScriptValue& container, std::string key, std::string name)
{
    return ScriptObjectRef {std::make_shared<NameSpecifier>(
        nullptr, containerSpecifierOf(container), std::move(key), std::move(name))};
}

ScriptValue ScriptKernel::byUniqueID(const ScriptValue& container, std::string key, std::string uniqueID)
{
    return ScriptObjectRef {std::make_shared<UniqueIDSpecifier>(
        nullptr, containerSpecifierOf(container), std::move(key), std::move(uniqueID))};
}

ScriptValue ScriptKernel::every(const ScriptValue& container, std::string key)
{
    return ScriptObjectRef {
        std::make_shared<ScriptObjectSpecifier>(nullptr, containerSpecifierOf(container), std::move(key))};
}

} // namespace KQFileScripting
