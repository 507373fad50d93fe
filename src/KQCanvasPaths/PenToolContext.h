// The pen tool: each click appends an anchor, a drag pulls out the handles of the anchor just
// placed, a click near the first anchor closes the path, a click on another path's open end joins
// it in, and a double click or finish() ends the path. With option the tool edits the path being
// drawn. Unlike other contexts it lives across gestures, with an undo history of its own in which
// each gesture is one step.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Snapping/SnapResult.h"
#include "KQCanvasPaths/ControlSide.h"
#include "KQCanvasPaths/EditablePathHost.h"
#include "platform/foundation/UndoManager.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace KQCanvasPaths {

// The editor's side of the pen: it makes new path items and hears about adoptions and commits.
class PenToolDelegate {
public:
    virtual ~PenToolDelegate() = default;
    // A new item, not yet added, whose geometry holds one node at the canvas point; none to draw
    // nothing.
    virtual std::shared_ptr<EditablePathHost> penCreatePathItem(
        platform::Point startingAt, KQCanvasCore::BaseLayoutEngine& engine)
        = 0;
    virtual void penWillEditExistingPath(EditablePathHost&, KQCanvasCore::BaseLayoutEngine&) { }
    // The absorbed item, which the delegate removes.
    virtual void penDidAbsorbJoinedPath(EditablePathHost&, KQCanvasCore::BaseLayoutEngine&) { }
    virtual void penWillCommitPath(EditablePathHost&, KQCanvasCore::BaseLayoutEngine&) { }
    virtual void penDidFinishEditingExistingPath(EditablePathHost&, KQCanvasCore::BaseLayoutEngine&) { }
};

// The undo history of one path being drawn, and what the session started from.
class PenSessionUndo {
public:
    struct Origin {
        bool created = true;
        std::weak_ptr<EditablePathHost> item;
        // For an adopted item: its geometry before the pen touched it.
        std::optional<PathGeometry> geometry;
    };

    explicit PenSessionUndo(Origin origin);

    platform::UndoManager& manager() { return m_manager; }
    const Origin& origin() const { return m_origin; }
    // One step of its own unless an undo or redo is running.
    void registerStep(const std::string& name, platform::UndoManager::Action handler);

private:
    platform::UndoManager m_manager {platform::UndoManager::GroupsByEvent::No};
    Origin m_origin;
};

class PenToolContext : public KQCanvasCore::MouseEventContext {
public:
    struct EndpointHit {
        std::shared_ptr<EditablePathHost> item;
        bool atStart = false;
        platform::Point point;
    };

    PenToolContext(std::weak_ptr<PenToolDelegate> delegate, double extrudeThreshold, double closeTolerance,
        double endpointTolerance, bool joinsOpenPaths);
    ~PenToolContext() override;

    void mouseDown(platform::Point point, KQCanvasCore::EventModifiers modifiers, int clickCount,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void cancel(KQCanvasCore::BaseLayoutEngine& engine) override { finish(engine); }
    void spaceKeyChanged(bool down, KQCanvasCore::BaseLayoutEngine&) override { m_spaceReposition = down; }

    // Ends the path in progress: kept and committed with two nodes or more, removed otherwise.
    void finish(KQCanvasCore::BaseLayoutEngine& engine);
    // The first anchor on the canvas when a click at the point would close the path.
    std::optional<platform::Point> closeTarget(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        const KQCanvasCore::BaseLayoutEngine& engine) const;
    bool grabsEndpoint(
        platform::Point point, bool option, const KQCanvasCore::BaseLayoutEngine& engine) const;
    std::optional<platform::Point> insertPreview(
        platform::Point point, bool option, const KQCanvasCore::BaseLayoutEngine& engine) const;

    const std::shared_ptr<EditablePathHost>& path() const { return m_path; }
    bool isDrawing() const { return m_path != nullptr; }
    platform::UndoManager* sessionUndoManager() const;

    // The point turned about the path's last anchor to the nearest multiple of 45 degrees.
    static platform::Point shiftConstrained(
        platform::Point point, const EditablePathHost* path, const KQCanvasCore::BaseLayoutEngine& engine);
    static std::pair<platform::Point, KQCanvasCore::SnapResult> snappedPlacement(
        platform::Point point, KQCanvasCore::BaseLayoutEngine& engine, bool suppress);
    static platform::Point snappedPoint(
        platform::Point point, KQCanvasCore::BaseLayoutEngine& engine, bool suppress);
    static std::optional<EndpointHit> openEndpoint(platform::Point near, const EditablePathHost* exclude,
        double tolerancePoints, KQCanvasCore::EventModifiers modifiers,
        const KQCanvasCore::BaseLayoutEngine& engine);
    static bool endpointMagnetsSuppressed(KQCanvasCore::EventModifiers modifiers);

private:
    struct PressAction {
        enum class Kind { placing, anchor, handle, moving };
        Kind kind = Kind::placing;
        platform::UUID node {};
        bool endpoint = false;
        ControlSide side = ControlSide::out;
    };
    struct PathGrab {
        enum class Kind { anchor, handle, insert };
        Kind kind = Kind::anchor;
        platform::UUID node {};
        bool endpoint = false;
        ControlSide side = ControlSide::out;
        int sub = 0;
        int segment = 0;
        double t = 0;
    };
    struct GestureStart {
        bool hadPath = false;
        std::optional<PathGeometry> geometry;
    };

    std::optional<PathGrab> pathGrab(
        platform::Point point, bool option, const KQCanvasCore::BaseLayoutEngine& engine) const;
    void handBack(const PathGeometry& geometry, KQCanvasCore::BaseLayoutEngine& engine);
    void joinIn(const EndpointHit& hit, KQCanvasCore::BaseLayoutEngine& engine);
    void dragHandle(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine);
    void clickAction(KQCanvasCore::BaseLayoutEngine& engine);
    void recordGesture(KQCanvasCore::BaseLayoutEngine& engine);
    void registerGeometryStep(
        const std::string& name, PathGeometry geometry, KQCanvasCore::BaseLayoutEngine& engine);
    void undoDraw(KQCanvasCore::BaseLayoutEngine& engine);
    double reach(double screenPoints, const KQCanvasCore::BaseLayoutEngine& engine) const;

    std::weak_ptr<PenToolDelegate> m_delegate;
    std::shared_ptr<EditablePathHost> m_path;
    std::unique_ptr<PenSessionUndo> m_sessionUndo;
    std::optional<GestureStart> m_gestureStart;
    std::optional<PressAction> m_pressAction;
    KQCanvasCore::EventModifiers m_pressModifiers;
    std::optional<platform::Point> m_pressPoint;
    bool m_didExtrude = false;
    bool m_spaceReposition = false;
    std::optional<platform::Point> m_lastDragLocalPoint;
    double m_extrudeThreshold;
    double m_closeTolerance;
    double m_endpointTolerance;
    bool m_joinsOpenPaths;
    // Undo steps hold this weakly, so they do nothing once the context is gone.
    std::shared_ptr<PenToolContext*> m_liveness;
};

} // namespace KQCanvasPaths
