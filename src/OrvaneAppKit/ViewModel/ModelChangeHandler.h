// What takes over the canvas side of model changes from the view model: once installed, the view
// model hands it each published change of these collections instead of applying the change with
// its own bindings, and still runs its follow-ups (container bounds, selection, notifications).
#pragma once

#include "KQFile/ModelCollectionChange.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

namespace OrvaneAppKit {

class ModelChangeHandler {
public:
    virtual ~ModelChangeHandler() = default;
    virtual void syncShapeChange(const KQFile::ModelCollectionChange<OrvaneCore::ShapeModel>& change) = 0;
    virtual void syncGroupChange(const KQFile::ModelCollectionChange<OrvaneCore::GroupModel>& change) = 0;
    virtual void syncImageChange(const KQFile::ModelCollectionChange<OrvaneCore::ImageModel>& change) = 0;
    virtual void syncClipMaskChange(const KQFile::ModelCollectionChange<OrvaneCore::ClipMaskModel>& change)
        = 0;
    // First of all in a full rebuild, before the view model notes what stays selected: scopes the
    // handler opened over the canvas (a proxy edited in place) close here.
    virtual void canvasWillBeginRebuild() { }
    // Around a full rebuild of the canvas, for what the handler keeps besides the model's items.
    virtual void canvasWillRebuild() { }
    virtual void canvasDidRebuild() { }
    // After the view model ended the guide selection itself, so that guides drawn selected are
    // drawn plain again.
    virtual void guideSelectionDidEnd() { }
    // True when the handler kept the canvas layers in step itself; false asks for a rebuild.
    virtual bool syncLayerChange(const KQFile::ModelCollectionChange<OrvaneCore::LayerModel>&)
    {
        return false;
    }
};

} // namespace OrvaneAppKit
