// A new document open in its editor, with its scripting registry and a kernel over it, and
// helpers to add objects to its one layer and to read and set keys of their scripting objects.
#pragma once

#include "KQFileScripting/FourCharCode.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "OrvaneAppKit/Document/tests/DocumentTestFixture.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVFacade.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <gtest/gtest.h>
#include <memory>

namespace OrvaneAppKitScriptingTests {

using KQFileScripting::ScriptKernel;
using KQFileScripting::ScriptList;
using KQFileScripting::ScriptRecord;
using KQFileScripting::ScriptResult;
using KQFileScripting::ScriptValue;

class ScriptingTest : public OrvaneAppKitTests::DocumentTestFixture {
protected:
    std::unique_ptr<OrvaneAppKit::OrvaneDocument> document = makeDocument();
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller;
    std::shared_ptr<OrvaneCore::LayerModel> layer;
    platform::UndoManager* undo = nullptr;
    std::unique_ptr<OrvaneAppKit::ORVScriptingRegistry> registry;
    std::unique_ptr<ScriptKernel> kernel;

    void SetUp() override
    {
        document->ensureViewModel();
        controller = document->modelController();
        undo = &document->undoManager();
        // Outside the editor's loop nothing closes the group an event would: every scripting edit
        // is then a step of its own, which is what the tests count.
        undo->setGroupsByEvent(false);
        layer = controller->layers()->all().front();
        registry = std::make_unique<OrvaneAppKit::ORVScriptingRegistry>(*document);
        kernel = std::make_unique<ScriptKernel>([this] { return registry->documentObject(); });
    }

    void showWeight(OrvaneCore::Weight weight)
    {
        auto presentation = document->editor()->presentation();
        presentation.weight = weight;
        document->editor()->assignPresentation(presentation);
    }

    // Whatever building the fixture registered is no edit of the test's.
    void forgetUndo() { undo->removeAllActions(); }

    std::shared_ptr<OrvaneCore::ShapeModel> addShape(const OrvaneCore::ShapeGeometry& geometry,
        std::int64_t zOrder = 0, const std::function<void(OrvaneCore::ShapeModel&)>& more = {})
    {
        auto shape = controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
            made.setGeometry(geometry);
            made.setParentLayerID(layer->id());
            made.setZOrder(zOrder);
            if (more)
                more(made);
        });
        forgetUndo();
        return shape;
    }
    std::shared_ptr<OrvaneCore::ShapeModel> addRectangle(platform::Rect rect, std::int64_t zOrder = 0)
    {
        return addShape(OrvaneCore::ShapeGeometry::rectangle(rect), zOrder);
    }
    std::shared_ptr<OrvaneCore::GroupModel> addGroup(std::int64_t zOrder = 0)
    {
        auto group = controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& made) {
            made.setParentLayerID(layer->id());
            made.setZOrder(zOrder);
        });
        forgetUndo();
        return group;
    }

    // A reference to the object's scripting object, by its own specifier.
    ScriptValue ref(const std::shared_ptr<KQFile::CollectableModelObject>& object)
    {
        auto facade = registry->facade(object);
        EXPECT_TRUE(facade) << object->id().stringValue();
        return facade ? ScriptKernel::reference(*facade) : ScriptValue {};
    }
    ScriptValue get(const std::shared_ptr<KQFile::CollectableModelObject>& object, std::string_view key)
    {
        const auto result = kernel->get(ref(object), key);
        EXPECT_TRUE(result.succeeded()) << key << ": " << result.errorMessage;
        return result.value;
    }
    ScriptResult set(const std::shared_ptr<KQFile::CollectableModelObject>& object, std::string_view key,
        const ScriptValue& value)
    {
        return kernel->set(ref(object), key, value);
    }
    // The facade's accessors directly, for an object whose specifier no longer resolves.
    ScriptResult setDirect(const std::shared_ptr<OrvaneAppKit::ORVFacade>& facade, std::string_view key,
        const ScriptValue& value)
    {
        return kernel->run(ScriptValue {}, [&](KQFileScripting::ScriptObject&) {
            KQFileScripting::setScriptProperty(*facade, key, value);
            return ScriptValue {};
        });
    }
    ScriptValue getDirect(const std::shared_ptr<OrvaneAppKit::ORVFacade>& facade, std::string_view key)
    {
        const auto* property = facade->scriptClass().property(key);
        EXPECT_TRUE(property) << key;
        return property ? property->get(*facade) : ScriptValue {};
    }
};

inline ScriptValue code(const char* text)
{
    return ScriptValue::code(KQFileScripting::fourCharCode(text));
}

} // namespace OrvaneAppKitScriptingTests
