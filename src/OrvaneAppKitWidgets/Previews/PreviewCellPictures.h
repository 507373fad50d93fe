// The preview cells' pictures: each cell's symbol measured and drawn into an image on the compile
// queue, so that a new symbol, cell size or look costs the main thread only the laying of finished
// images. The pictures of the last set made stay until the next set is complete; a set overtaken
// by a newer one, or cancelled, is dropped. Main thread, but for the jobs it starts.
#pragma once

#include "OrvaneAppKit/CompileStore/CompileExecutor.h"
#include "OrvaneAppKit/PreviewCatalog/LoadedSymbol.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolMetrics.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolRenderer.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolStyle.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneAppKitWidgets/Previews/PreviewSymbolDrawing.h"
#include "platform/foundation/CancellationToken.h"
#include "platform/foundation/UUID.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace OrvaneAppKitWidgets {

class PreviewCellPictures {
public:
    // What one cell shows, as drawn: its drawing with the pad the symbol's overhang asks for (but
    // without the symbol, which the pictures do not keep alive), the run laid out, the symbol's
    // raster, and the width the cell is measured at.
    struct Picture {
        PreviewSymbolDrawing drawing;
        PreviewSymbolDrawing::Layout layout;
        std::optional<SymbolRenderer::Raster> raster;
        double fittingWidth = 0;
    };

    // One cell to draw: its drawing without the pad (the pictures work it out) and its font's
    // measures, read on the main thread.
    struct Cell {
        platform::UUID id;
        PreviewSymbolDrawing drawing;
        PreviewSymbolDrawing::TextMeasures text;
    };

    // The queue the symbols are drawn on; the editor's compile queue when none.
    explicit PreviewCellPictures(CompileExecutor* executor = nullptr);
    ~PreviewCellPictures();
    PreviewCellPictures(const PreviewCellPictures&) = delete;
    PreviewCellPictures& operator=(const PreviewCellPictures&) = delete;

    // Draws the cells of the symbol, each at the pixel ratio, and calls `done` once they are all
    // there, unless overtaken or cancelled first. What is already measured or drawn of the same
    // symbol at the same ratio is taken as it is; when nothing is left to draw the set is there
    // before this returns.
    void make(LoadedSymbolRef symbol, std::vector<Cell> cells, double leftOverhangFraction, double pixelRatio,
        std::function<void()> done);
    // Drops the set under way, if any; what is shown stays.
    void cancel();
    // No pictures and nothing under way.
    void clear();

    bool isMaking() const { return m_pending.has_value(); }
    // Whether the pictures shown are not the last set asked for: it was cancelled.
    bool isStale() const { return m_stale; }
    double pixelRatio() const { return m_pixelRatio; }
    // The symbol the pictures shown are of, while it lives.
    LoadedSymbolRef symbol() const { return m_symbol.lock(); }
    const Picture* picture(const platform::UUID& id) const;

    // The hair spaces that push a symbol reaching left of its box clear of the cell's edge: its
    // width alone, with cleared colours, times the overhang, in hair spaces of the cell's font.
    static int hairSpaces(const PreviewSymbolDrawing& drawing, const PreviewSymbolDrawing::TextMeasures& text,
        const std::optional<SymbolMetrics>& plainMetrics, double leftOverhangFraction);
    // The cell's drawing with the colours that measure its width.
    static PreviewSymbolDrawing plain(PreviewSymbolDrawing drawing);

private:
    // What is known of one style: its metrics, and its raster once drawn.
    struct Measured {
        SymbolMetrics metrics;
        std::optional<SymbolRenderer::Raster> raster;
        bool drawn = false;
    };
    using MeasuredStyles = std::unordered_map<SymbolStyle, Measured>;
    struct Pending {
        std::int64_t generation = 0;
        platform::CancellationSource cancellation;
        LoadedSymbolRef symbol;
        std::vector<Cell> cells;
        double leftOverhangFraction = 0;
        double pixelRatio = 1;
        std::function<void()> done;
    };

    void finish(Pending pending, MeasuredStyles measured);

    CompileExecutor* m_executor = nullptr;
    std::optional<Pending> m_pending;
    std::int64_t m_generation = 0;
    bool m_stale = false;
    // Of the shown set.
    std::weak_ptr<const LoadedSymbol> m_symbol;
    double m_pixelRatio = 1;
    MeasuredStyles m_measured;
    std::unordered_map<platform::UUID, Picture> m_pictures;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace OrvaneAppKitWidgets
