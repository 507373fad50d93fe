/*
 * Builds the controller that the document tests run on. One factory creates the undo manager,
 * registers a collection for each of ten model classes and returns the shared controller. Tests
 * then create objects through the templated make, which finds the collection by model class and
 * runs the setup callback it is given.
 */
#include "DocumentTestSupport.h"

#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"

namespace OrvaneCore::DocumentTesting {

std::shared_ptr<TestController> TestController::make()
{
    auto controller = std::make_shared<TestController>();
    // The undo manager exists before the first collection is registered, so undoManager() returns
    // a real manager from then on.
    controller->m_undoManager
        = std::make_unique<platform::UndoManager>(platform::UndoManager::GroupsByEvent::No);
    // The templated make dereferences the collection it looks up without a check, so a model class
    // that a test creates needs its registration here.
    controller->registerCollection(KQFile::ModelCollection<DocumentModel>::create());
    controller->registerCollection(KQFile::ModelCollection<VariantModel>::create());
    controller->registerCollection(KQFile::ModelCollection<AlternateModel>::create());
    controller->registerCollection(KQFile::ModelCollection<LayerModel>::create());
    controller->registerCollection(KQFile::ModelCollection<GroupModel>::create());
    controller->registerCollection(KQFile::ModelCollection<ClipMaskModel>::create());
    controller->registerCollection(KQFile::ModelCollection<ImageModel>::create());
    controller->registerCollection(KQFile::ModelCollection<ProxyModel>::create());
    controller->registerCollection(KQFile::ModelCollection<AdornmentModel>::create());
    controller->registerCollection(KQFile::ModelCollection<SlashModel>::create());
    return controller;
}

} // namespace OrvaneCore::DocumentTesting
