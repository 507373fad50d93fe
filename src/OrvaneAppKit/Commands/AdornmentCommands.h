// The commands that insert a badge, enclosure or slash from the seed documents and that turn a
// placed adornment or slash back into ordinary editable content where it stood: each is one undo
// step and announces modelDidChange.
#pragma once

#include "OrvaneCore/Document/AdornmentKind.h"

#include <filesystem>
#include <optional>

namespace OrvaneCore {
class AdornmentModel;
class GroupModel;
class SlashModel;
struct InstancePlacement;
template<typename T> class Weighted;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class OrvaneViewModel;

class AdornmentCommands {
public:
    explicit AdornmentCommands(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // The library's seed of the kind, or the given seed document, on the active layer; named
    // "Insert Adornment". An absent or unreadable seed inserts nothing.
    void insertAdornmentObject(OrvaneCore::AdornmentKind kind);
    void insertAdornmentObject(
        OrvaneCore::AdornmentKind kind, const std::optional<std::filesystem::path>& seed);

    // Replaces the adornment by a group holding its definition as placed, mirrored and turned as
    // the placement showed it; named "Detach Badge", "Detach Enclosure", "Detach Slash" or
    // "Detach Adornment". False, and no undo step, for an adornment without a definition.
    bool detachAdornmentInstance(const std::shared_ptr<OrvaneCore::AdornmentModel>& adornment);
    // Replaces the slash by a stroked line shape with its lines; named "Detach Slash".
    bool detachSlash(const std::shared_ptr<OrvaneCore::SlashModel>& slash);

    // Scales and moves the group's content by the placement of every weight (flip and rotation
    // aside), inside the caller's change group.
    void bakeInstancePlacement(const OrvaneCore::GroupModel& group, bool scaleStrokes,
        const OrvaneCore::Weighted<OrvaneCore::InstancePlacement>& placement) const;

private:
    void postModelDidChange() const;

    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
