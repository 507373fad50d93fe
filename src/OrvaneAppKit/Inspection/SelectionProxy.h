// The inspectors' one key-value facade over the frontmost document's selection. Every control
// binds to a string key; the proxy answers it from one merged table of facets, caches what it
// served, turns each write into one undo step named after the property, and after every write,
// engine change and change of frontmost document re-reads its keys and tells observers exactly
// which changed and which families it read again. A write reads again only the families it
// declares it may change; a change of selection or document, all.
// Main thread only.
#pragma once

#include "KQCanvasCore/Values/SelectionID.h"
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/Inspection/InspectorKeySource.h"
#include "OrvaneAppKit/Inspection/SelectionFacet.h"
#include "OrvaneAppKit/Inspection/ShapeReadings.h"
#include "platform/foundation/Cancellable.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace KQCanvasCore {
class BaseLayoutEngine;
struct LayoutContext;
} // namespace KQCanvasCore

namespace OrvaneCore {
class MultiAssignment;
struct Paint;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class SelectionProxy final : public InspectorKeySource {
public:
    static constexpr const char* documentLoadedKey = "documentLoaded";
    // Whether a document is frontmost: the proxy's own key, beside the families' keys.
    static constexpr InspectorKey documentLoaded {documentLoadedKey};

    explicit SelectionProxy(FrontmostDocumentTracker& tracker);
    ~SelectionProxy() override;

    // The process's proxy over the shared tracker, made on first use.
    static SelectionProxy& shared();

    FrontmostDocumentTracker& tracker() const { return m_tracker; }

    // The cached value of a table key or "documentLoaded", evaluated and cached on its first read.
    // Any other key is a programming error, and reads as none where that does not stop the program.
    InspectorValue value(const std::string& key) override;
    InspectorValue facetValue(std::string_view key);
    // A table key or "documentLoaded".
    bool serves(const std::string& key) const override;
    // The keys read since creation, in table order, and those asked for that the proxy does not
    // serve: what the controls built over this proxy use.
    std::vector<std::string> keysRead() const;
    const std::set<std::string, std::less<>>& unservedKeysAsked() const { return m_unservedKeysAsked; }
    // Runs the key's setter on the frontmost document and names the undo step as the key's
    // declaration does, then refreshes, each key once and the written key forced, the families
    // the write may reach (see writeReach). What the write's own engine and view-model notices ask
    // for is within that reach, but for a change of the document's structure or a selection that
    // differs after the write, which refresh every key. Nothing happens without a document or for a read-only
    // key; a key outside the table is a programming error.
    void setValue(const std::string& key, const InspectorValue& value) override;
    // The stroke pane's dash operations, called by its controls directly: each is one undo step of
    // its own name ("Dash Pattern", "Add Dash Segment", "Remove Dash Segment", "Dash Preset"), and
    // each refreshes the families a dash write reaches, also when nothing changed; every key when
    // no document is frontmost. The operations below refresh likewise the families their edit
    // reaches.
    void setDashRatio(double ratio, std::int64_t row);
    void addDashSegment(std::int64_t after);
    void removeDashSegment(std::int64_t row);
    void applyDashPreset(std::int64_t preset);
    // Makes the selected shapes' dash ratios those of the presented weight at every weight; the
    // step is named only when a name is given. Nothing happens without a selected shape.
    void resetDashRatiosAcrossWeights(const std::optional<std::string>& actionName);

    // Makes one aspect of the selection identical at the three master weights, taking the presented
    // weight's values: position and size 0, rotation 1, skew 2, dash ratios 3, the active
    // alternate's margins 4 ("Reset Margins Across Weights") and rotation anchor 5, text scale 6,
    // the selected points' positions 7 and handles 8.
    void resetAcrossWeights(int kind);

    // Brings the one selected text, image or group back to its natural aspect ratio as one step
    // "Reset Aspect Ratio"; nothing when it is already there.
    void resetAspectRatio();

    // Puts a multicolour assignment into the paint of the target ("fill", "stroke" or "layer") as
    // one edit of the frontmost document, named "Fill Colour", "Stroke Colour" or "Layer Colour".
    void applyPaint(const OrvaneCore::MultiAssignment& assignment, const std::string& target);
    // Changes the target's paint ("fill", "stroke" or "layer") as one edit; the step is named only
    // when a name is given.
    void changePaint(const std::string& target,
        const std::function<OrvaneCore::Paint(OrvaneCore::Paint)>& change, const char* actionName = nullptr);
    // The first paint the target shows in the frontmost document; none without one.
    std::optional<OrvaneCore::Paint> shownPaint(const std::string& target);

    // Evaluates each key once; notifies those whose value changed and the forced ones.
    void refresh(const std::vector<std::string>& keys, const std::unordered_set<std::string>& forcing = {});
    // Chooses what to refresh from an engine or view-model notification.
    void engineChanged(const KQCanvasCore::LayoutContext& context);

    // The merged table in its fixed family order. A key two families serve is a programming error
    // (outside release builds it stops the program; otherwise the later family's facet serves it).
    static const std::vector<std::pair<InspectorKey, SelectionFacet>>& facets();
    static const SelectionFacet* facet(std::string_view key);
    // The family serving a table key; none for "documentLoaded" and keys outside the table.
    static std::optional<InspectorFamily> family(std::string_view key);
    // The families a write to a table key may change: its facet's own, or else its family's
    // declaration, always with its family itself.
    static InspectorFamilySet writeReach(std::string_view key);
    // The name the undo step of a write to the key records, as its declaration gives it.
    static std::optional<std::string_view> undoName(std::string_view key);
    // Every table key in table order, then "documentLoaded".
    static const std::vector<std::string>& allKeys();
    static const std::vector<std::string>& geometryKeys();
    // What a move that only translates the selection or a path's points can change, read again at
    // each of its steps and at its end: the geometry keys and the points' keys.
    static const std::vector<std::string>& moveKeys();
    // What a step of a move that only translates whole items can change: where they lie. Their
    // size, turn, shear, the models behind them and the selection stay as they were.
    static const std::vector<std::string>& positionKeys();
    static const std::vector<std::string>& textKeys();
    static const std::vector<std::string>& marginKeys();
    // The keys that show the document's own properties and its variants', which follow the
    // model's collections of them.
    static const std::vector<std::string>& documentPropertyKeys();

    // The size link of the geometry pane: one flag for the whole process, false at launch.
    static bool sizeLinked;

    // How many keys were evaluated since creation (for measuring refresh cost).
    std::size_t evaluationCount() const { return m_evaluations; }

private:
    using KeyIndex = std::size_t;
    static std::optional<KeyIndex> indexOf(std::string_view key);
    InspectorValue evaluate(KeyIndex index);
    void refreshIndices(const std::vector<KeyIndex>& indices, const std::unordered_set<KeyIndex>& forcing);
    void observeEngine();
    std::vector<KQCanvasCore::SelectionID> selectedIDs() const;
    void targetViewModelChanged();
    // Runs an operation on the frontmost view model, names its step, then refreshes the families
    // it may reach as a write does; every key without a document.
    void runOperation(const char* actionName, InspectorFamilySet reach,
        const std::function<void(OrvaneViewModel&)>& operation);
    // Every key, as after a change of selection or structure; within a write, after the write.
    void refreshEveryKey();

    // While one lives a write runs: the refreshes its own notices ask for are left to the write's
    // reach, but for those of every key, which are collected; runDeferredRefreshes runs them.
    class DeferredRefreshes {
    public:
        struct Pending {
            std::vector<bool> asked;
            std::unordered_set<KeyIndex> forced;
            bool everyKey = false;
            // Whether the write's notices told of items rebuilt or selected again, and what was
            // selected when it began.
            bool itemsReplaced = false;
            std::vector<KQCanvasCore::SelectionID> selectionBefore;
            void mark(KeyIndex index);
        };
        explicit DeferredRefreshes(SelectionProxy& proxy);
        ~DeferredRefreshes();
        DeferredRefreshes(const DeferredRefreshes&) = delete;
        DeferredRefreshes& operator=(const DeferredRefreshes&) = delete;

    private:
        SelectionProxy& m_proxy;
    };
    // Refreshes, each key once, the keys the write's reach and its notices asked for.
    void runDeferredRefreshes(InspectorFamilySet reach);

    FrontmostDocumentTracker& m_tracker;
    std::vector<std::optional<InspectorValue>> m_served;
    std::weak_ptr<KQCanvasCore::BaseLayoutEngine> m_observedEngine;
    // The observed engine's change count at its last change.
    std::uint64_t m_seenChangeCount = 0;
    // While a drag lasts, whether every change it brought was a step of a move that only
    // translates, or asked the proxy to read nothing.
    bool m_dragOnlyMoves = false;
    platform::Cancellable m_engineObservation;
    std::vector<platform::Cancellable> m_observations;
    // The frontmost view model's own announcements, followed with its engine.
    std::vector<platform::Cancellable> m_viewModelObservations;
    std::size_t m_evaluations = 0;
    // What the refreshes read of each shape's own fields, kept while the shape is unchanged: a
    // drag moves only the canvas items, so its refreshes work out none of it again.
    ShapeReadings m_shapeReadings;
    int m_deferring = 0;
    DeferredRefreshes::Pending m_deferred;
    std::vector<bool> m_keysRead;
    std::set<std::string, std::less<>> m_unservedKeysAsked;
};

} // namespace OrvaneAppKit
