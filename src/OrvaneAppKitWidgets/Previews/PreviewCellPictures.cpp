/*
 * Measures and draws the symbol styles a set of cells needs in background jobs, then turns the
 * results into one finished picture per cell. make() works out which styles are still unknown,
 * parks the request in m_pending and starts the jobs; their results are merged with what was known
 * and go to finish(), which replaces the shown set in one go and calls the request's callback.
 * With nothing left to draw, finish() runs inside make(). A generation number ties results to
 * their request, so a late answer to a cancelled or overtaken one is ignored.
 */
#include "OrvaneAppKitWidgets/Previews/PreviewCellPictures.h"

#include "OrvaneAppKit/CompileStore/BackgroundSymbolWork.h"
#include "OrvaneAppKit/CompileStore/WorkPriority.h"
#include "OrvaneAppKit/PreviewControl/PreviewCellRules.h"

#include <expected>
#include <utility>

namespace OrvaneAppKitWidgets {

namespace {

// What a job hands back: one style measured, and drawn when a cell shows it.
struct StyleResult {
    SymbolStyle style;
    SymbolMetrics metrics;
    std::optional<SymbolRenderer::Raster> raster;
    // Tells a drawn style from one only measured, whatever the raster holds; make() decides by
    // this flag.
    bool drawn = false;
};

} // namespace

PreviewCellPictures::PreviewCellPictures(CompileExecutor* executor)
    : m_executor(executor)
{
}

PreviewCellPictures::~PreviewCellPictures()
{
    cancel();
}

PreviewSymbolDrawing PreviewCellPictures::plain(PreviewSymbolDrawing drawing)
{
    drawing.colours = {};
    return drawing;
}

int PreviewCellPictures::hairSpaces(const PreviewSymbolDrawing& drawing,
    const PreviewSymbolDrawing::TextMeasures& text, const std::optional<SymbolMetrics>& plainMetrics,
    double leftOverhangFraction)
{
    // The negated comparison gives no pad for a NaN overhang either, as for zero and negative
    // ones.
    if (!drawing.symbol || !(leftOverhangFraction > 0) || !text.alongside)
        return 0;
    // The symbol's own width: the run without the text and without a pad.
    PreviewSymbolDrawing alone = plain(drawing);
    // A pad already in the drawing would count into the width and enlarge the new pad.
    alone.leadingHairSpaces = 0;
    PreviewSymbolDrawing::TextMeasures bare = text;
    bare.alongside.reset();
    const double width = alone.layOut(bare, plainMetrics).size.width();
    // A width of 20 and an overhang of 0.1 ask for room of 2, which the rule turns into hair
    // spaces.
    return PreviewCellRules::hairSpaces(width * leftOverhangFraction, text.hairSpace);
}

// Null for an unknown id. The pointer leads into m_pictures, so it must not be kept past clear()
// or the completion of a later set.
const PreviewCellPictures::Picture* PreviewCellPictures::picture(const platform::UUID& id) const
{
    const auto found = m_pictures.find(id);
    return found == m_pictures.end() ? nullptr : &found->second;
}

// The request's callback is dropped with it and never called.
void PreviewCellPictures::cancel()
{
    if (!m_pending)
        return;
    m_pending->cancellation.cancel();
    m_pending.reset();
    m_stale = true;
}

void PreviewCellPictures::clear()
{
    cancel();
    // Reset after cancel(), which sets the flag when a set was under way.
    m_stale = false;
    m_symbol.reset();
    m_measured.clear();
    m_pictures.clear();
}

void PreviewCellPictures::make(LoadedSymbolRef symbol, std::vector<Cell> cells, double leftOverhangFraction,
    double pixelRatio, std::function<void()> done)
{
    cancel();
    // What the shown set knows holds for the same symbol at the same ratio.
    MeasuredStyles measured;
    if (symbol && symbol == m_symbol.lock() && pixelRatio == m_pixelRatio)
        measured = m_measured;
    std::vector<BackgroundSymbolWork::Job<StyleResult>> jobs;
    if (symbol && symbol->renderer) {
        // Each style once, however many cells share it; a style a cell shows is drawn too.
        std::unordered_map<SymbolStyle, bool> wanted;
        for (const Cell& cell : cells) {
            // try_emplace leaves a true from an earlier cell alone, so a style that is plain for
            // one cell and shown by another is still drawn.
            wanted.try_emplace(plain(cell.drawing).style(), false);
            wanted[cell.drawing.style()] = true;
        }
        for (const auto& [style, draw] : wanted) {
            const auto found = measured.find(style);
            // A style known only by its metrics gets a new job once a cell shows it.
            if (found != measured.end() && (found->second.drawn || !draw))
                continue;
            // The job holds the symbol itself and nothing of this object, so it can outlive the
            // request.
            jobs.push_back([symbol, style, draw, pixelRatio] {
                if (!draw)
                    return StyleResult {style, symbol->renderer->measure(style), std::nullopt, false};
                auto made = symbol->renderer->measuredImage(style, pixelRatio);
                return StyleResult {style, made.metrics, std::move(made.raster), true};
            });
        }
    }
    const std::int64_t generation = ++m_generation;
    m_pending.emplace(Pending {generation, {}, std::move(symbol), std::move(cells), leftOverhangFraction,
        pixelRatio, std::move(done)});
    if (jobs.empty()) {
        Pending pending = std::move(*m_pending);
        // Emptied before finish(), so that a new set started by the callback is not taken for this
        // one.
        m_pending.reset();
        finish(std::move(pending), std::move(measured));
        return;
    }
    BackgroundSymbolWork::Options options;
    // Beside the compile, never ahead of it: the cells keep their pictures meanwhile.
    options.priority = WorkPriority::low;
    options.token = m_pending->cancellation.token();
    options.executor = m_executor;
    BackgroundSymbolWork::runIndexed<StyleResult>(std::move(jobs), options,
        [this, alive = std::weak_ptr(m_alive), generation, measured = std::move(measured)](
            std::expected<std::vector<StyleResult>, BackgroundSymbolWork::Failure> results) mutable {
            // The alive check comes first, since members may be read only while this object
            // exists.
            if (!alive.lock() || !m_pending || m_pending->generation != generation)
                return;
            Pending pending = std::move(*m_pending);
            m_pending.reset();
            if (!results) {
                // A failed run leaves the old pictures up and does not call the callback.
                m_stale = true;
                return;
            }
            for (auto& result : *results)
                measured[result.style] = Measured {result.metrics, std::move(result.raster), result.drawn};
            finish(std::move(pending), std::move(measured));
        });
}

void PreviewCellPictures::finish(Pending pending, MeasuredStyles measured)
{
    const auto metricsOf = [&](const SymbolStyle& style) -> std::optional<SymbolMetrics> {
        const auto found = measured.find(style);
        if (found == measured.end())
            return std::nullopt;
        return found->second.metrics;
    };
    // Only the styles of this set are carried over, so the cache does not grow with each look
    // tried.
    MeasuredStyles kept;
    std::unordered_map<platform::UUID, Picture> pictures;
    const bool drawable = pending.symbol && pending.symbol->renderer;
    for (Cell& cell : pending.cells) {
        Picture picture;
        picture.drawing = std::move(cell.drawing);
        const SymbolStyle plainStyle = plain(picture.drawing).style();
        const SymbolStyle shownStyle = picture.drawing.style();
        const auto plainMetrics = drawable ? metricsOf(plainStyle) : std::nullopt;
        const auto shownMetrics = drawable ? metricsOf(shownStyle) : std::nullopt;
        // The pad goes in before both layouts below, so that the fitting width and the run include
        // it.
        picture.drawing.leadingHairSpaces
            = hairSpaces(picture.drawing, cell.text, plainMetrics, pending.leftOverhangFraction);
        picture.fittingWidth = plain(picture.drawing).layOut(cell.text, plainMetrics).size.width();
        picture.layout = picture.drawing.layOut(cell.text, shownMetrics);
        if (drawable) {
            for (const auto* style : {&plainStyle, &shownStyle}) {
                if (auto found = measured.find(*style); found != measured.end())
                    kept.insert(*found);
            }
            if (auto found = kept.find(shownStyle); found != kept.end())
                picture.raster = found->second.raster;
        }
        // Dropped only now, as hairSpaces() gives 0 for a drawing without its symbol.
        picture.drawing.symbol.reset();
        // Of two cells with the same id, the later one's picture stays.
        pictures.insert_or_assign(cell.id, std::move(picture));
    }
    m_symbol = pending.symbol;
    m_pixelRatio = pending.pixelRatio;
    m_measured = std::move(kept);
    m_pictures = std::move(pictures);
    m_stale = false;
    // The members are set by now, so the callback sees the new set; it lives in the local request,
    // so it may call make() or clear().
    if (pending.done)
        pending.done();
}

} // namespace OrvaneAppKitWidgets
