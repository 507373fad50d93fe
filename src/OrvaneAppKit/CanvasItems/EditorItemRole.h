// What kind of editor furniture an item is, for the engine's decisions about content bounds and
// selection: guides and onion-skin ghosts are not content, guides and the rotation anchor are
// never selected through the engine. Content items need not adopt this.
#pragma once

namespace OrvaneAppKit {

enum class EditorItemRole { content, guide, onionGhost, sealedOnionGhost, rotationAnchor };

class EditorItemRoleProviding {
public:
    virtual ~EditorItemRoleProviding() = default;
    virtual EditorItemRole editorItemRole() const = 0;
};

} // namespace OrvaneAppKit
