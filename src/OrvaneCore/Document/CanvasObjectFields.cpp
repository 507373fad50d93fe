/*
 * Ties each shared canvas field to its stored name in a table built on the first call and returned
 * by reference afterwards. Link rows carry two names, the identifier's and the link's; the second,
 * such as "clipMask", is what a container uses to find its children.
 */
#include "OrvaneCore/Document/CanvasObjectFields.h"

namespace OrvaneCore {

const FieldTable<CanvasObjectFields>& canvasObjectFieldTable()
{
    using F = CanvasObjectFields;
    static const FieldTable<F> table {
        field("zOrder", &F::zOrder),
        field("isLocked", &F::isLocked),
        field("isVisible", &F::isVisible),
        field("rotation", &F::rotation),
        field("shearX", &F::shearX),
        field("shearY", &F::shearY),
        centreField("rotationCenter", &F::rotationCenter),
        field("clipRole", &F::clipRole),
        linkField("parentLayerID", "parentLayer", &F::parentLayerID),
        linkField("parentGroupID", "parentGroup", &F::parentGroupID),
        linkField("clipMaskID", "clipMask", &F::clipMaskID),
    };
    return table;
}

} // namespace OrvaneCore
