// What the editor's headless tests share: the manual main queue installed for the test's life, a
// document's model controller with an undo manager that groups only when told, and the editor's
// engine.
#pragma once

#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/UndoManager.h"

#include <gtest/gtest.h>
#include <memory>

namespace OrvaneAppKit::Testing {

class EditorTest : public ::testing::Test {
protected:
    EditorTest()
        : m_previousQueue(platform::MainQueue::install(queue))
    {
    }
    ~EditorTest() override { platform::MainQueue::install(m_previousQueue); }

    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();

private:
    std::shared_ptr<platform::MainQueue> m_previousQueue;

protected:
    platform::UndoManager undo {platform::UndoManager::GroupsByEvent::No};
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create(&undo);
    std::shared_ptr<OrvaneLayoutEngine> engine = std::make_shared<OrvaneLayoutEngine>();

    platform::UUID layerID() const { return engine->defaultLayer()->id(); }
};

} // namespace OrvaneAppKit::Testing
