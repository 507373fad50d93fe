// A non-fatal problem of a canvas operation that went through, and the sentence that tells the
// user about it.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"

#include <functional>
#include <optional>
#include <string>

namespace KQCanvasCore {

class CanvasOperation;

struct OperationNote {
    enum class Kind {
        // A problem met by the path boolean algorithm.
        boolean,
        // The result could not be kept per variant; the displayed variant's result was used for
        // every variant.
        perVariantGeometryDropped,
    };

    Kind kind = Kind::perVariantGeometryDropped;
    // Present exactly for boolean notes.
    std::optional<Path::BooleanNote> booleanNote;

    static OperationNote boolean(Path::BooleanNote note) { return {Kind::boolean, note}; }
    static OperationNote perVariantGeometryDropped()
    {
        return {Kind::perVariantGeometryDropped, std::nullopt};
    }

    // The operation's display name followed by the note's text.
    std::string message(const CanvasOperation& operation) const;

    bool operator==(const OperationNote&) const = default;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::OperationNote> {
    std::size_t operator()(const KQCanvasCore::OperationNote& note) const noexcept
    {
        const std::size_t kind = static_cast<std::size_t>(note.kind);
        const std::size_t payload = note.booleanNote ? static_cast<std::size_t>(*note.booleanNote) + 1 : 0;
        return kind * 31 + payload;
    }
};
