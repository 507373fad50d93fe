// The one receiver that stores what a finished gesture changed: the engine hands it every finished
// edit, after its delegate and before the didFinishModifying notification.
#pragma once

#include "KQCanvasCore/Layout/FinishedEdit.h"

namespace KQCanvasCore {

class BaseLayoutEngine;

class EditCommitter {
public:
    virtual ~EditCommitter() = default;
    virtual void commitEdit(BaseLayoutEngine& engine, const FinishedEdit& edit) = 0;
};

} // namespace KQCanvasCore
