/*
 * Builds the preview's widgets and draws the document's symbol into them; the controls themselves
 * hold the chosen weight and mode. The constructor makes the whole view at once, so the other
 * methods rely on the widget pointers being set. A read is put off to the event loop, opens its
 * session there and replaces the old one only on success. A finished read and a change of either
 * control both end in updateImage(), which takes the current selections and draws synchronously.
 */
#include "PeekPreview/PreviewViewController.h"

#include "OrvaneAppKit/Application/QuickLookSymbolSession.h"
#include "platform/ui/DocumentError.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace PeekPreview {

namespace {

// A value missing from the list gives 0, so the result can select an item in a control as it
// stands.
template<typename T, std::size_t N> int indexOf(const std::array<T, N>& cases, T value)
{
    const auto found = std::find(cases.begin(), cases.end(), value);
    return found == cases.end() ? 0 : static_cast<int>(found - cases.begin());
}

// QImage only wraps the memory it is given, and here that belongs to the platform image, which
// updateImage() drops when it returns. The copy gives the result pixels of its own. The stride is
// passed on because rows may be padded beyond four bytes a pixel.
QImage qImage(const platform::Image& image)
{
    const auto pixels = image.premultipliedARGB32();
    return QImage(pixels.data(), image.width(), image.height(), static_cast<qsizetype>(image.stride()),
        QImage::Format_ARGB32_Premultiplied)
        .copy();
}

} // namespace

QString PreviewViewController::title(OrvaneCore::Weight weight)
{
    switch (weight) {
    case OrvaneCore::Weight::ultralight:
        return QStringLiteral("Ultralight");
    case OrvaneCore::Weight::regular:
        return QStringLiteral("Regular");
    case OrvaneCore::Weight::black:
        return QStringLiteral("Black");
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

QString PreviewViewController::title(OrvaneCore::RenderMode mode)
{
    switch (mode) {
    case OrvaneCore::RenderMode::monochrome:
        return QStringLiteral("Monochrome");
    case OrvaneCore::RenderMode::hierarchical:
        return QStringLiteral("Hierarchical");
    case OrvaneCore::RenderMode::palette:
        return QStringLiteral("Palette");
    case OrvaneCore::RenderMode::multicolour:
        return QStringLiteral("Multicolor");
    }
    return {};
}

PreviewViewController::PreviewViewController()
{
    loadView();
}

// Defined here, where QuickLookSymbolSession is complete: the header only declares it, and the
// unique_ptr needs the whole type to delete it.
PreviewViewController::~PreviewViewController() = default;

QWidget& PreviewViewController::view()
{
    return *m_view;
}

void PreviewViewController::loadView()
{
    m_view = std::make_unique<QWidget>();
    m_view->setObjectName(QStringLiteral("previewView"));
    m_view->resize(viewWidth, viewHeight);

    m_imageView = new SymbolImageView(m_view.get());
    m_imageView->setObjectName(QStringLiteral("imageView"));

    QStringList labels;
    for (auto mode : OrvaneCore::allRenderModes)
        labels << title(mode);
    m_modeControl = new FirstMouseSegmentedControl(labels, m_view.get());
    m_modeControl->setObjectName(QStringLiteral("modeControl"));
    m_modeControl->setSelectedSegment(
        indexOf(OrvaneCore::allRenderModes, OrvaneCore::RenderMode::hierarchical));
    m_modeControl->onSegmentChosen = [this](int) { controlChanged(); };

    m_weightPopup = new FirstMousePopUpButton(m_view.get());
    m_weightPopup->setObjectName(QStringLiteral("weightPopup"));
    for (auto weight : OrvaneCore::allWeights)
        m_weightPopup->addItem(title(weight));
    m_weightPopup->setCurrentIndex(indexOf(OrvaneCore::allWeights, OrvaneCore::Weight::regular));
    // QComboBox sends activated only for a choice by the user, even of the item already selected,
    // so setting the index in code does not draw.
    QObject::connect(m_weightPopup, &QComboBox::activated, m_view.get(), [this](int) { controlChanged(); });

    // The row may be squeezed narrower than the controls would like, and stays centred.
    m_weightPopup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_weightPopup->setMinimumWidth(8);
    m_modeControl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_modeControl->setMinimumWidth(8);
    auto* controls = new QWidget(m_view.get());
    controls->setObjectName(QStringLiteral("controlsRow"));
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // The preferred widths serve as stretch factors, so the two controls share a narrow row in
    // that proportion: hints of 100 and 300 would split it one to three.
    row->addWidget(m_weightPopup, m_weightPopup->sizeHint().width());
    row->addWidget(m_modeControl, m_modeControl->sizeHint().width());
    controls->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // A minimum set by hand takes the place of the one the row's layout would impose, which is at
    // least 28: 8 for each control and 12 between them.
    controls->setMinimumWidth(16);

    auto* column = new QVBoxLayout(m_view.get());
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(m_imageView, 1);
    auto* centred = new QHBoxLayout;
    centred->addStretch();
    centred->addWidget(controls);
    centred->addStretch();
    column->addLayout(centred);
}

void PreviewViewController::preparePreviewOfFile(const std::filesystem::path& file, CompletionHandler handler)
{
    // The view is the timer's context, so a read still waiting is dropped when the view is
    // destroyed and does not run on a controller that is gone.
    QTimer::singleShot(0, m_view.get(), [this, file, handler = std::move(handler)] {
        std::unique_ptr<OrvaneAppKit::QuickLookSymbolSession> session;
        try {
            // Opened into a local, so that an exception leaves m_session and the picture as they
            // were.
            session = std::make_unique<OrvaneAppKit::QuickLookSymbolSession>(file);
        } catch (const platform::DocumentError& error) {
            handler(error.userMessage());
            return;
        } catch (const std::exception& error) {
            handler(std::string(error.what()));
            return;
        }
        m_session = std::move(session);
        updateImage();
        handler(std::nullopt);
    });
}

void PreviewViewController::controlChanged()
{
    updateImage();
}

OrvaneCore::Weight PreviewViewController::selectedWeight() const
{
    // currentIndex() is -1 while nothing is selected, which is taken as the first weight. Larger
    // indexes are not checked: the items must match allWeights in number and order, as loadView()
    // adds them.
    const int index = std::max(0, m_weightPopup->currentIndex());
    return OrvaneCore::allWeights[static_cast<std::size_t>(index)];
}

OrvaneCore::RenderMode PreviewViewController::selectedRenderMode() const
{
    const int index = std::max(0, m_modeControl->selectedSegment());
    return OrvaneCore::allRenderModes[static_cast<std::size_t>(index)];
}

void PreviewViewController::updateImage()
{
    std::optional<OrvaneAppKit::CompiledSymbolImage::Picture> picture;
    if (m_session) {
        picture = m_session->image(imageSide, selectedWeight(), selectedRenderMode());
        ++m_renderCount;
    }
    // Without a session or a picture the view is given a null QImage, which takes the place of the
    // last drawing.
    m_imageView->setImage(picture ? qImage(picture->bitmap.image) : QImage());
}

} // namespace PeekPreview
