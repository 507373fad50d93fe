/*
 * Builds the user's sentence by appending a text chosen from the note's kind and payload to the
 * operation's name. The texts bring their own leading space or colon, as in "Combine Paths: a
 * contour didn't close cleanly".
 */
#include "KQCanvasCore/Operations/OperationNote.h"

#include "KQCanvasCore/Operations/CanvasOperation.h"

namespace KQCanvasCore {

namespace {

// Each text is kept in two pieces, joined as they stand.
std::string noteText(const OperationNote& note)
{
    if (note.kind == OperationNote::Kind::perVariantGeometryDropped)
        return std::string(" couldn't keep per-variant geometry: the shapes overlap differently between "
                           "variants,")
            + " so the displayed variant's result was used for every variant.";
    // An empty optional compares unequal here, so a boolean note without a payload gets the final
    // text, like every boolean note other than openContourClosed.
    if (note.booleanNote == Path::BooleanNote::openContourClosed)
        return std::string(": a contour didn't close cleanly (a near-tangent crossing) and was closed with a "
                           "straight edge.")
            + " Check the result around where the shapes touch.";
    return std::string(": two curved edges partly coincide; that shared run couldn't be resolved exactly, so "
                       "the result may keep or drop it.")
        + " Nudge one shape slightly to separate them.";
}

} // namespace

std::string OperationNote::message(const CanvasOperation& operation) const
{
    return operation.displayName() + noteText(*this);
}

} // namespace KQCanvasCore
