// The one receiver that stores what a finished gesture changed: the editor connects it to its
// engine's didFinishEdit signal before anything else hears that signal.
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
