/*
 * Shows one symbol in a palette window, drawn once for each preview config, and lets the user add,
 * edit, reorder and delete the configs. Changes go round through the store: toolbar, menus,
 * popovers and drags write to it, and its notifications update the displayed copies, remake the
 * pictures and reload the grid. A cell's width comes from its picture, and pictures can arrive
 * later, so their arrival lays the grid out again. The indices the grid reports refer to the
 * displayed copies, while pictures are looked up by config id.
 */
#include "OrvaneAppKitWidgets/Previews/PreviewPanel.h"

#include "OrvaneAppKit/PreviewControl/PreviewCellRules.h"
#include "OrvaneAppKitWidgets/Previews/PreviewConfigPopover.h"
#include "OrvaneAppKitWidgets/Previews/PreviewGrid.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace OrvaneAppKitWidgets {

namespace {

// Height of the strip at the bottom of a cell that holds its title; paintCell takes it, and a gap
// of 4, from the symbol's area.
constexpr double titleHeight = 14;
// How strongly the pictures show while newer ones are being made.
constexpr double buildingOpacity = 0.45;

// The two letters beside the size slider differ only in point size, the smaller one marking the
// small end.
QLabel* sizeIcon(double pointSize)
{
    auto* label = new QLabel(QStringLiteral("A"));
    QFont font = label->font();
    font.setPointSizeF(pointSize);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

PreviewPanel::PreviewPanel(PreviewConfigStore& store)
    : PreviewPanel(store, Services {})
{
}

// The order matters: the toolbar reads the store's cell size, and bindStore comes last because its
// first reload calls the grid's hooks, which need the grid, the scroll area and the displayed
// configs.
PreviewPanel::PreviewPanel(PreviewConfigStore& store, Services services, CompileExecutor* executor)
    : QWidget(nullptr, Qt::Tool)
    , m_store(store)
    // Left of the frontmost document window, its top at the window's vertical middle.
    , m_frame(new PaletteWindowFrame(
          *this, autosaveName, PaletteWindowFrame::FirstPlace::topAtMiddle, std::move(services)))
    , m_pictures(executor)
{
    setWindowTitle(QStringLiteral("Preview"));
    setObjectName(QStringLiteral("PreviewPanel"));
    resize(380, 480);
    setMinimumSize(200, 260);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Orvane.PreviewToolbar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    setupToolbar(*toolbar);
    layout->addWidget(toolbar);

    m_grid = new PreviewGrid;
    m_grid->count = [this] { return static_cast<int>(m_displayedConfigs.size()); };
    m_grid->cellSize = [this](int index) { return cellSize(index); };
    m_grid->paintCell
        = [this](QPainter& painter, int index, const QRectF& frame) { paintCell(painter, index, frame); };
    m_grid->onDeleteSelection = [this] { deleteSelectedCells(); };
    m_grid->onContextMenu = [this](int index) { return cellMenu(index); };
    m_grid->onBackgroundContextMenu = [this] { return backgroundMenu(); };
    m_grid->onDoubleClick = [this](int index) { editCell(index); };
    m_grid->onDrop
        = [this](const std::set<int>& indices, int offset) { return moveDraggedCells(indices, offset); };
    m_scroll = new QScrollArea;
    // The scroll area takes ownership of the grid, which was made without a parent.
    m_scroll->setWidget(m_grid);
    // The grid follows the viewport's width and wraps its rows to it, so there is nothing to
    // scroll sideways.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_scroll, 1);
    bindStore();
}

// The popover is made without a parent, so Qt does not delete it with the panel and it has to go
// here.
PreviewPanel::~PreviewPanel()
{
    if (m_openPopover)
        delete m_openPopover.data();
}

PreviewConfigPopover* PreviewPanel::openPopover() const
{
    return m_openPopover.data();
}

void PreviewPanel::setupToolbar(QToolBar& toolbar)
{
    m_addButton = new QToolButton;
    m_addButton->setText(QStringLiteral("+"));
    m_addButton->setToolTip(QStringLiteral("Add Preview"));
    m_addButton->setAccessibleName(QStringLiteral("Add Preview"));
    QObject::connect(m_addButton, &QToolButton::clicked, this, [this] { showAddPopover(); });
    toolbar.addWidget(m_addButton);

    m_sizeSlider = new QSlider(Qt::Horizontal);
    // The range is set before the value, because a slider clamps its value to the range it has at
    // that moment.
    m_sizeSlider->setRange(static_cast<int>(PreviewConfigStore::minimumCellSize),
        static_cast<int>(PreviewConfigStore::maximumCellSize));
    // Set before valueChanged is connected, so building the toolbar writes nothing to the store.
    m_sizeSlider->setValue(static_cast<int>(std::lround(m_store.cellSize())));
    m_sizeSlider->setFixedWidth(120);
    m_sizeSlider->setToolTip(QStringLiteral("Preview Size"));
    m_sizeSlider->setAccessibleName(QStringLiteral("Preview Size"));
    QObject::connect(m_sizeSlider, &QSlider::valueChanged, this, [this](int value) {
        // A value equal to the stored size is not written again, which keeps the slider and the
        // store from answering each other.
        if (value != m_store.cellSize())
            m_store.setCellSize(value);
    });
    auto* size = new QWidget;
    auto* sizeLayout = new QHBoxLayout(size);
    sizeLayout->setContentsMargins(4, 0, 4, 0);
    sizeLayout->setSpacing(4);
    sizeLayout->addWidget(sizeIcon(8));
    sizeLayout->addWidget(m_sizeSlider);
    sizeLayout->addWidget(sizeIcon(13));
    toolbar.addWidget(size);

    // An empty widget that takes the spare width, pushing the spinner and the options button to
    // the far end.
    auto* space = new QWidget;
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar.addWidget(space);

    m_spinner = new QProgressBar;
    // A range from 0 to 0 makes the bar a busy indicator without a percentage.
    m_spinner->setRange(0, 0);
    m_spinner->setTextVisible(false);
    m_spinner->setFixedSize(40, 10);
    m_spinner->setToolTip(QStringLiteral("Updating the preview"));
    m_spinner->setAccessibleName(QStringLiteral("Updating"));
    // Not shown while stopped; the size stays reserved so the toolbar does not shift.
    QSizePolicy keep = m_spinner->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_spinner->setSizePolicy(keep);
    m_spinner->setVisible(false);
    toolbar.addWidget(m_spinner);

    m_optionsButton = new QToolButton;
    m_optionsButton->setText(QStringLiteral("⚙"));
    m_optionsButton->setToolTip(QStringLiteral("Preview Options"));
    m_optionsButton->setAccessibleName(QStringLiteral("Preview Options"));
    m_optionsButton->setPopupMode(QToolButton::InstantPopup);
    auto* options = new QMenu(m_optionsButton);
    options->addAction(
        QStringLiteral("Reset Preview Cells to Defaults…"), this, [this] { confirmResetToDefaults(); });
    m_optionsButton->setMenu(options);
    toolbar.addWidget(m_optionsButton);
}

// Takes the first copies of the store's values before subscribing, since configsDidChange compares
// what it receives with the copy it holds. The callbacks hold the panel weakly and do nothing once
// it is gone.
void PreviewPanel::bindStore()
{
    m_displayedConfigs = m_store.configs();
    m_displayedCellSize = m_store.cellSize();
    QPointer<PreviewPanel> weak(this);
    m_store.configsChanges()
        .subscribe([weak](const std::vector<PreviewConfig>& configs) {
            if (weak)
                weak->configsDidChange(configs);
        })
        .store(m_cancellables);
    m_store.cellSizeChanges()
        .subscribe([weak](double size) {
            if (weak)
                weak->cellSizeDidChange(size);
        })
        .store(m_cancellables);
    m_grid->reloadData();
}

// Compares the new list with the displayed one. If the ids match in order, only differing cells
// are collected: A, B, C with an edited B gives index 1, and a list with no difference ends here
// without new pictures. An added, removed or moved cell makes the ids differ and reloads the whole
// grid.
void PreviewPanel::configsDidChange(const std::vector<PreviewConfig>& configs)
{
    // The new list has to be in place before anything below runs, because remakePictures and the
    // grid's hooks read m_displayedConfigs.
    const auto old = std::exchange(m_displayedConfigs, configs);
    const bool sameIDs = old.size() == configs.size()
        && std::equal(old.begin(), old.end(), configs.begin(),
            [](const auto& a, const auto& b) { return a.id == b.id; });
    std::vector<int> changed;
    if (sameIDs) {
        for (std::size_t index = 0; index < configs.size(); ++index)
            if (!(old[index] == configs[index]))
                changed.push_back(static_cast<int>(index));
        if (changed.empty())
            return;
    }
    // Cells whose look is unchanged keep their pictures at once; the others follow.
    remakePictures();
    if (!sameIDs)
        m_grid->reloadData();
    else
        m_grid->reloadItems(changed);
}

// Both the pictures and the layout depend on the size, so a new one remakes the first and then
// reloads the grid.
void PreviewPanel::cellSizeDidChange(double size)
{
    m_displayedCellSize = size;
    remakePictures();
    m_grid->reloadData();
    if (m_sizeSlider->value() != static_cast<int>(std::lround(size))) {
        // The slider holds whole numbers only. Unblocked, a stored size of 80.4 would move it to
        // 80, and valueChanged would write 80 back over the stored value.
        const QSignalBlocker quiet(m_sizeSlider);
        m_sizeSlider->setValue(static_cast<int>(std::lround(size)));
    }
}

void PreviewPanel::show()
{
    m_frame->show();
    // Pictures given up on while the palette was away are made again.
    if (m_pictures.isStale())
        remakePictures();
}

// Picture making is given up while the palette is away; show() starts it again if that left the
// pictures stale.
void PreviewPanel::hide()
{
    m_frame->hide();
    m_pictures.cancel();
}

// The content is replaced first because remakePictures reads it, and the reload comes last because
// cell widths depend on both the content and the pictures.
void PreviewPanel::setContent(PreviewPanelContent content)
{
    m_content = std::move(content);
    remakePictures();
    m_grid->reloadData();
}

// The spinner follows this flag alone, while cells are dimmed also while pictures are being made.
// Dimming is decided at painting, hence the update of the grid.
void PreviewPanel::setBuilding(bool building)
{
    m_building = building;
    m_spinner->setVisible(building);
    m_grid->update();
}

bool PreviewPanel::showsBuilding() const
{
    return m_building || m_pictures.isMaking();
}

// The drawing before any hair spaces are put in front of it. It records the appearance at the time
// of the call, which changeEvent later compares with the current one.
PreviewSymbolDrawing PreviewPanel::unpaddedDrawing(const PreviewConfig& config) const
{
    return {m_content.symbol, config, config.resolvedColours(m_content.presentation),
        PreviewCellRules::fontSize(m_displayedCellSize), 0, isDarkAppearance()};
}

// Starts new pictures for all the displayed configs from the current content, cell size,
// appearance and pixel ratio. It must run after a change to any of these, and it does not lay the
// grid out: the caller or picturesDidArrive does that.
void PreviewPanel::remakePictures()
{
    // Clears the request made by paintCell, so a timer still waiting finds nothing left to do.
    m_remakeScheduled = false;
    if (!m_content.symbol) {
        // Nothing to draw: the cells are square and show their titles.
        m_pictures.clear();
        m_grid->update();
        return;
    }
    std::vector<PreviewCellPictures::Cell> cells;
    cells.reserve(m_displayedConfigs.size());
    for (const auto& config : m_displayedConfigs) {
        PreviewSymbolDrawing drawing = unpaddedDrawing(config);
        // Measured in a step of its own, because the next line moves the drawing away.
        const auto text = drawing.textMeasures();
        cells.push_back({config.id, std::move(drawing), text});
    }
    // The pictures may arrive after the panel is gone, so the callback checks a weak pointer
    // first.
    QPointer<PreviewPanel> weak(this);
    m_pictures.make(m_content.symbol, std::move(cells), m_content.leftOverhangFraction,
        m_grid->devicePixelRatioF(), [weak] {
            if (weak)
                weak->picturesDidArrive();
        });
    // Repaints at once, so that cells show dimmed pictures or placeholders while the new ones are
    // being made.
    m_grid->update();
}

void PreviewPanel::picturesDidArrive()
{
    // Widths change with the pictures, so the cells are laid out again.
    m_grid->reloadData();
}

// Judged by the window colour's lightness on a scale from 0 to 255: a grey of 30 counts as dark
// and one of 236 as light.
bool PreviewPanel::isDarkAppearance() const
{
    return palette().color(QPalette::Window).lightness() < 128;
}

// Makes the finished drawing for copyImage without waiting for the cell pictures. The plain form
// of the symbol is measured only when there is a left overhang and a renderer to measure with;
// otherwise hairSpaces gets no plain metrics.
PreviewSymbolDrawing PreviewPanel::drawing(const PreviewConfig& config)
{
    PreviewSymbolDrawing drawing = unpaddedDrawing(config);
    std::optional<SymbolMetrics> plainMetrics;
    if (drawing.symbol && drawing.symbol->renderer && m_content.leftOverhangFraction > 0)
        plainMetrics = drawing.symbol->renderer->measure(PreviewCellPictures::plain(drawing).style());
    drawing.leadingHairSpaces = PreviewCellPictures::hairSpaces(
        drawing, drawing.textMeasures(), plainMetrics, m_content.leftOverhangFraction);
    return drawing;
}

// A cell is as high as the chosen size and as wide as its picture asks for. Without a symbol or a
// picture yet, or with an index out of range, it is square, so the layout can change once the
// pictures arrive.
QSizeF PreviewPanel::cellSize(int index)
{
    const double side = m_displayedCellSize;
    if (index < 0 || index >= static_cast<int>(m_displayedConfigs.size()) || !m_content.symbol)
        return {side, side};
    const auto* picture = m_pictures.picture(m_displayedConfigs[static_cast<std::size_t>(index)].id);
    if (!picture)
        return {side, side};
    // The viewport's width is used rather than the panel's, since a vertical scroll bar can take
    // part of it.
    const double available
        = (m_scroll ? m_scroll->viewport()->width() : width()) - 2 * PreviewCellRules::sectionInset;
    return {PreviewCellRules::cellWidth(picture->fittingWidth, side, available), side};
}

// Paints the picture if there is one, a grey box if one is on its way, and otherwise the title
// alone. The title is drawn in each of these cases.
void PreviewPanel::paintCell(QPainter& painter, int index, const QRectF& frame)
{
    if (index < 0 || index >= static_cast<int>(m_displayedConfigs.size()))
        return;
    const auto& config = m_displayedConfigs[static_cast<std::size_t>(index)];
    const QRectF inner = frame.adjusted(2, 2, -2, -2);
    // In a cell of 120 by 120 the inner area is 116 by 116, and the symbol gets 116 - 14 - 4 = 98
    // of the height.
    const QRectF symbolArea(inner.left(), inner.top(), inner.width(), inner.height() - titleHeight - 4);
    const bool building = showsBuilding();
    if (const auto* picture = m_content.symbol ? m_pictures.picture(config.id) : nullptr) {
        // The pictures were drawn for another screen: they are scaled meanwhile.
        if (m_pictures.pixelRatio() != m_grid->devicePixelRatioF() && !m_pictures.isMaking()
            && !m_remakeScheduled) {
            // The flag lets many cells painted in one pass ask for a single remake. It waits for
            // the event loop, because remaking here would change the pictures in the middle of
            // painting them.
            m_remakeScheduled = true;
            QTimer::singleShot(0, this, [this] {
                if (m_remakeScheduled)
                    remakePictures();
            });
        }
        painter.save();
        // Pictures of an older symbol or look stay, dimmed, until the new ones are there.
        if (building)
            painter.setOpacity(buildingOpacity);
        picture->drawing.paint(
            painter, symbolArea, picture->layout, picture->raster, m_pictures.pixelRatio());
        painter.restore();
    } else if (building) {
        // Nothing drawn yet: where the symbol will be shows that it is on its way.
        painter.save();
        QColor shade = palette().color(QPalette::PlaceholderText);
        shade.setAlphaF(0.18f);
        // The box is half the shorter side of the symbol's area: 49 for an area of 116 by 98.
        const double side = std::min(symbolArea.width(), symbolArea.height()) * 0.5;
        const QRectF box(symbolArea.center().x() - side / 2, symbolArea.center().y() - side / 2, side, side);
        QPainterPath rounded;
        rounded.addRoundedRect(box, side / 6, side / 6);
        painter.fillPath(rounded, shade);
        painter.restore();
    }
    painter.save();
    QFont font = painter.font();
    font.setPointSizeF(9);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const QRectF titleArea(inner.left(), inner.bottom() - titleHeight, inner.width(), titleHeight);
    // A title too wide for the cell is cut at its end and closed with an ellipsis.
    const QString title = QFontMetricsF(font).elidedText(
        QString::fromStdString(config.title), Qt::ElideRight, titleArea.width());
    painter.drawText(titleArea, Qt::AlignHCenter | Qt::AlignVCenter, title);
    painter.restore();
}

// Keeps one popover open at a time. The earlier one is closed before the pointer is replaced,
// since afterwards the panel could no longer reach it.
void PreviewPanel::presentPopover(PreviewConfigPopover* popover, const QRect& anchor)
{
    if (m_openPopover)
        m_openPopover->close();
    m_openPopover = popover;
    popover->showBelow(anchor);
}

// The config here is only a starting point for the form; the store gets a new cell when the
// popover commits it.
void PreviewPanel::showAddPopover()
{
    PreviewConfig config;
    config.title = "New Preview";
    config.weight = PreviewWeight::regular;
    config.scale = PreviewScale::large;
    config.mode = PreviewMode::hierarchical;
    config.symbolAlongside = false;
    QPointer<PreviewPanel> weak(this);
    // The popover is a separate window without a parent, so its callback holds the panel weakly.
    auto* popover = new PreviewConfigPopover(config, true, [weak](const PreviewConfig& committed) {
        if (weak)
            weak->m_store.append(committed);
    });
    presentPopover(popover, QRect(m_addButton->mapToGlobal(QPoint(0, 0)), m_addButton->size()));
}

// The popover edits its own copy of the config, and each commit goes to the store, from where the
// change comes back to the cell through configsDidChange.
void PreviewPanel::editCell(int index)
{
    if (index < 0 || index >= static_cast<int>(m_displayedConfigs.size()))
        return;
    QPointer<PreviewPanel> weak(this);
    auto* popover = new PreviewConfigPopover(
        m_displayedConfigs[static_cast<std::size_t>(index)], false, [weak](const PreviewConfig& committed) {
            if (weak)
                weak->m_store.update(committed);
        });
    const auto& frames = m_grid->frames();
    // Without a frame for the index the anchor is empty, and the popover opens at the grid's top
    // left corner.
    const QRect anchor = static_cast<std::size_t>(index) < frames.size()
        ? frames[static_cast<std::size_t>(index)].toRect()
        : QRect();
    presentPopover(popover, QRect(m_grid->mapToGlobal(anchor.topLeft()), anchor.size()));
}

void PreviewPanel::duplicateContextItem()
{
    if (!m_contextIndex || *m_contextIndex < 0
        || *m_contextIndex >= static_cast<int>(m_displayedConfigs.size()))
        return;
    const int source = *m_contextIndex;
    // Counts on the copy standing right after its source: duplicating cell 2 selects cell 3.
    // selectOnly accepts that index only if the grid has already been laid out with the new cell.
    if (m_store.duplicate(m_displayedConfigs[static_cast<std::size_t>(source)].id))
        m_grid->selectOnly(source + 1);
}

// Turns the selected indices into ids before anything is removed, because each removal would shift
// the indices after it. All ids go to the store in one call, and an empty selection leaves it
// alone.
void PreviewPanel::deleteSelectedCells()
{
    std::unordered_set<platform::UUID> ids;
    for (int index : m_grid->selection())
        if (index >= 0 && index < static_cast<int>(m_displayedConfigs.size()))
            ids.insert(m_displayedConfigs[static_cast<std::size_t>(index)].id);
    if (!ids.empty())
        m_store.remove(ids);
}

void PreviewPanel::confirmResetToDefaults()
{
    auto* alert = new QMessageBox(QMessageBox::Warning, QString(),
        QStringLiteral("Reset the preview cells to their defaults?"), QMessageBox::NoButton, this);
    alert->setObjectName(QStringLiteral("PreviewResetAlert"));
    alert->setInformativeText(
        QStringLiteral("This replaces every preview cell with the built-in set. Any cells "
                       "you've added or customised will be removed."));
    auto* cancel = alert->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    auto* reset = alert->addButton(QStringLiteral("Reset"), QMessageBox::DestructiveRole);
    // Cancel answers both Return and Escape, so the cells are replaced only when Reset is chosen
    // on purpose.
    alert->setDefaultButton(cancel);
    alert->setEscapeButton(cancel);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    QPointer<PreviewPanel> weak(this);
    // Runs for either button; only the Reset button passes true to resetToDefaults.
    QObject::connect(alert, &QMessageBox::buttonClicked, this, [weak, reset](QAbstractButton* button) {
        if (weak)
            weak->resetToDefaults(button == reset);
    });
    // open returns at once, so the answer arrives through the connection above and the alert
    // deletes itself on closing.
    alert->open();
}

void PreviewPanel::resetToDefaults(bool confirmed)
{
    if (!confirmed)
        return;
    m_store.setConfigs(PreviewConfig::defaultSet());
    m_store.save();
}

// Pixels per point for a copied image: the ratio of the screen the panel is on, or 2 while it is
// hidden or has no screen.
double PreviewPanel::imageScale() const
{
    auto* handle = windowHandle();
    if (!isVisible() || !handle || !handle->screen())
        return 2;
    return handle->screen()->devicePixelRatio();
}

// Draws the cell anew rather than copying its picture, so it works before the picture has arrived
// and never copies a dimmed one.
void PreviewPanel::copyImage(int index, QClipboard& clipboard)
{
    if (!m_content.symbol || index < 0 || index >= static_cast<int>(m_displayedConfigs.size()))
        return;
    const QImage image = drawing(m_displayedConfigs[static_cast<std::size_t>(index)]).image(imageScale());
    // Checked before the clipboard is cleared, so a failed drawing leaves its contents as they
    // were.
    if (image.isNull())
        return;
    clipboard.clear();
    clipboard.setImage(image);
}

// Needs the symbol's name but not the symbol itself. Only weight, scale and mode are taken from
// the config, so its title, text and colours do not reach the code.
void PreviewPanel::copyCode(int index, SnippetFramework framework, QClipboard& clipboard)
{
    if (!m_content.symbolName || index < 0 || index >= static_cast<int>(m_displayedConfigs.size()))
        return;
    const auto& config = m_displayedConfigs[static_cast<std::size_t>(index)];
    SymbolSnippetRequest request;
    request.symbolName = *m_content.symbolName;
    request.weight = config.weight;
    request.scale = config.scale;
    request.mode = config.mode;
    clipboard.clear();
    clipboard.setText(QString::fromStdString(request.code(framework)));
}

// The offset is a position between cells, 0 before the first and the number of cells after the
// last. The answer true makes the grid accept the drop as a move.
bool PreviewPanel::moveDraggedCells(const std::set<int>& indices, int offset)
{
    if (indices.empty())
        return false;
    m_store.setConfigs(PreviewCellRules::movedConfigs(m_store.configs(), indices, offset));
    m_store.save();
    return true;
}

// A click outside the selection selects that cell alone; one inside keeps the selection. With
// cells 1 and 3 selected and the menu opened on 3, Delete removes both, while Edit, Duplicate and
// the copy actions use cell 3 only. The grid makes the menu delete itself on closing.
QMenu* PreviewPanel::cellMenu(int index)
{
    if (!m_grid->selection().contains(index))
        m_grid->selectOnly(index);
    m_contextIndex = index;
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Edit…"), this, [this] {
        if (m_contextIndex)
            editCell(*m_contextIndex);
    });
    menu->addAction(QStringLiteral("Duplicate"), this, [this] { duplicateContextItem(); });
    menu->addAction(QStringLiteral("Delete"), this, [this] { deleteSelectedCells(); });
    // Copying needs both a symbol to draw and a name to write in code, so without either one the
    // entries are left out.
    if (m_content.symbol && m_content.symbolName) {
        menu->addSeparator();
        menu->addAction(QStringLiteral("Copy Image"), this, [this] {
            if (m_contextIndex)
                copyImage(*m_contextIndex, *QGuiApplication::clipboard());
        });
        auto* code = menu->addMenu(QStringLiteral("Copy Code"));
        for (auto framework :
            {SnippetFramework::swiftUI, SnippetFramework::appKit, SnippetFramework::uiKit}) {
            // The text is passed with its length, so it need not end in a zero byte.
            const auto title = rawValue(framework);
            code->addAction(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())), this,
                [this, framework] {
                    if (m_contextIndex)
                        copyCode(*m_contextIndex, framework, *QGuiApplication::clipboard());
                });
        }
    }
    return menu;
}

QMenu* PreviewPanel::backgroundMenu()
{
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Add Cell…"), this, [this] { showAddPopover(); });
    menu->addSeparator();
    menu->addAction(
        QStringLiteral("Reset Preview Cells to Defaults…"), this, [this] { confirmResetToDefaults(); });
    return menu;
}

void PreviewPanel::ensureFrameAutosave()
{
    m_frame->ensureFrameAutosave();
}

// Cell widths depend on the viewport's width, so a new panel size needs a full reload and not only
// new rows. The check covers an event that comes before the grid is made.
void PreviewPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_grid)
        m_grid->reloadData();
}

void PreviewPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The symbols take the appearance's colours.
    if (event->type() != QEvent::PaletteChange || !m_grid || m_displayedConfigs.empty())
        return;
    // One call of remakePictures gives all cells the same appearance, so the first cell's picture
    // stands for the others. A palette change that stays dark, or stays light, remakes nothing.
    const auto* shown = m_pictures.picture(m_displayedConfigs.front().id);
    if (shown && shown->drawing.darkAppearance != isDarkAppearance())
        remakePictures();
}

// Closing the window gives up on unfinished pictures as hide() does, and then tells the owner if
// it has set onClose.
void PreviewPanel::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    m_pictures.cancel();
    if (onClose)
        onClose();
}

} // namespace OrvaneAppKitWidgets
