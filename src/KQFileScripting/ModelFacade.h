#pragma once

// What scripts see of a model object: a small object that names it by identifier and finds it
// again through the document's model controller every time it is asked, so it reaches whatever
// object holds the identifier now (also after undo re-inserted it) and nothing once it is gone.
// Subclasses build their object specifier and read and change their model object through it.
// Errors go to the current script command, never thrown. Main thread only.

#include "KQFile/ModelController.h"
#include "KQFileScripting/ScriptCommand.h"
#include "KQFileScripting/ScriptObject.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "KQFileScripting/ScriptingEdit.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace KQFileScripting {

// The platform's error number for an object a script command cannot find.
inline constexpr int noSuchObjectErrorNumber = -1728;

// The live object with the identifier in the controller's collections, if any.
std::shared_ptr<KQFile::CollectableModelObject> resolveModelObject(
    const KQFile::ModelController& controller, const KQFile::ModelID& id);

class ModelFacade : public ScriptObject {
public:
    ModelFacade(KQFile::ModelID modelID, const std::shared_ptr<KQFile::ModelController>& controller);
    ~ModelFacade() override = default;
    ModelFacade(const ModelFacade&) = delete;
    ModelFacade& operator=(const ModelFacade&) = delete;

    const KQFile::ModelID& modelID() const { return m_modelID; }

    virtual std::shared_ptr<KQFile::ModelController> controller() const { return m_controller.lock(); }
    virtual void setController(const std::shared_ptr<KQFile::ModelController>& controller)
    {
        m_controller = controller;
    }

    virtual std::shared_ptr<KQFile::CollectableModelObject> resolvedModel() const;

    // The live object when it is of class T.
    template<class T> std::shared_ptr<T> model() const
    {
        return std::dynamic_pointer_cast<T>(resolvedModel());
    }

    // As model(), reporting "That object no longer exists." when there is none.
    template<class T> std::shared_ptr<T> requireModel() const
    {
        auto object = model<T>();
        if (!object)
            reportNoSuchObject(std::nullopt);
        return object;
    }

    // The UUID part of the identifier in upper case: the unique identifier scripts see.
    std::string uniqueID() const override;

    // The specifier scripts use for this object: makeObjectSpecifier()'s.
    std::shared_ptr<const ScriptObjectSpecifier> objectSpecifier() const override
    {
        return makeObjectSpecifier();
    }
    virtual std::shared_ptr<const ScriptObjectSpecifier> makeObjectSpecifier() const { return nullptr; }

    // The object as the element with its unique identifier under the key of its container;
    // nothing without a container class.
    virtual std::shared_ptr<const ScriptObjectSpecifier> uniqueIDSpecifier(
        const std::shared_ptr<const ScriptClassDescription>& containerClass,
        const std::shared_ptr<const ScriptObjectSpecifier>& containerSpecifier,
        const std::string& elementKey) const;

    // Runs the body as one scripted edit without action name. Without a live controller the body
    // does not run, "That object no longer exists." is reported and the result is nothing. A body
    // without result gives std::monostate.
    template<class Body> auto withScriptingEdit(Body&& body) const
    {
        using Result = std::invoke_result_t<Body>;
        using Value = std::conditional_t<std::is_void_v<Result>, std::monostate, Result>;
        auto owner = controller();
        if (!owner) {
            reportNoSuchObject(std::nullopt);
            return std::optional<Value>();
        }
        if constexpr (std::is_void_v<Result>) {
            ScriptingEdit::perform(*owner, std::nullopt, std::forward<Body>(body));
            return std::optional<Value>(std::monostate {});
        } else {
            return std::optional<Value>(
                ScriptingEdit::perform(*owner, std::nullopt, std::forward<Body>(body)));
        }
    }

    // Gives the current script command, if any, the error number and message.
    static void reportScriptError(int errorNumber, std::string message);
    // −1728 with "Can't get <description> — it no longer exists.", or "That object no longer
    // exists." without a description.
    static void reportNoSuchObject(const std::optional<std::string>& description);

private:
    const KQFile::ModelID m_modelID;
    std::weak_ptr<KQFile::ModelController> m_controller;
};

} // namespace KQFileScripting
