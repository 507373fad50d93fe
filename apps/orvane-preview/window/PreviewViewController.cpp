/*
 * Builds the preview window and connects it to the preview controller, which holds the choices and
 * the picture. A change in either control passes both choices to that controller, and its image
 * callback brings the new picture back to the view. The controls are filled in the order of
 * allWeights and allRenderModes, and their indices are turned back into values by position, so the
 * orders must agree.
 */
#include "orvane-preview/window/PreviewViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace PeekPreview {

namespace {

// The QImage made here only borrows the pixel buffer, which ends with this function; copy() gives
// the result memory of its own.
QImage previewQImage(const platform::Image& image)
{
    const auto pixels = image.premultipliedARGB32();
    return QImage(pixels.data(), image.width(), image.height(), static_cast<qsizetype>(image.stride()),
        QImage::Format_ARGB32_Premultiplied)
        .copy();
}

} // namespace

QString PreviewViewController::title(OrvaneCore::Weight weight)
{
    const auto text = PreviewController::title(weight);
    // The length is passed along, so the text need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString PreviewViewController::title(OrvaneCore::RenderMode mode)
{
    const auto text = PreviewController::title(mode);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

PreviewViewController::PreviewViewController()
{
    // The widgets must exist before the callback is set, because showImage() writes to
    // m_imageView.
    loadView();
    m_preview.onImageChanged = [this] { showImage(); };
}

// m_preview is declared last and so destroyed first, while the widgets its callback uses are still
// there.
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
    m_modeControl->setSelectedSegment(PreviewController::indexOf(m_preview.renderMode()));
    m_modeControl->onSegmentChosen = [this](int) { controlChanged(); };

    m_weightPopup = new FirstMousePopUpButton(m_view.get());
    m_weightPopup->setObjectName(QStringLiteral("weightPopup"));
    for (auto weight : OrvaneCore::allWeights)
        m_weightPopup->addItem(title(weight));
    m_weightPopup->setCurrentIndex(PreviewController::indexOf(m_preview.weight()));
    // activated reports the user's choices only, so the setCurrentIndex() above does not start a
    // drawing.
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
    // The preferred widths serve as stretch factors: with hints of 100 and 300 the two controls
    // share the row one to three.
    row->addWidget(m_weightPopup, m_weightPopup->sizeHint().width());
    row->addWidget(m_modeControl, m_modeControl->sizeHint().width());
    controls->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    controls->setMinimumWidth(16);

    // Busy, without a share done: the reader does not tell how far it has got.
    m_readingProgress = new QProgressBar(m_view.get());
    m_readingProgress->setObjectName(QStringLiteral("readingProgress"));
    m_readingProgress->setRange(0, 0);
    m_readingProgress->setTextVisible(false);
    m_readingProgress->setVisible(false);

    auto* column = new QVBoxLayout(m_view.get());
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    // The stretch of 1 gives the picture all the spare height.
    column->addWidget(m_imageView, 1);
    column->addWidget(m_readingProgress);
    auto* centred = new QHBoxLayout;
    centred->addStretch();
    centred->addWidget(controls);
    centred->addStretch();
    column->addLayout(centred);
}

void PreviewViewController::preparePreviewOfFile(const std::filesystem::path& file, CompletionHandler handler)
{
    // Shown before the reading starts, so that the completion below has the last word on it.
    m_readingProgress->setVisible(true);
    m_preview.preparePreviewOfFile(
        file, [this, handler = std::move(handler)](std::optional<std::string> error) {
            // Asks the controller instead of simply hiding the bar, which therefore stays while a
            // reading is still going on. This is settled before the handler runs.
            m_readingProgress->setVisible(m_preview.isReading());
            handler(std::move(error));
        });
}

void PreviewViewController::controlChanged()
{
    // Reads both controls whichever one changed, so the pair is always passed on together.
    m_preview.choose(PreviewController::weightAt(m_weightPopup->currentIndex()),
        PreviewController::renderModeAt(m_modeControl->selectedSegment()));
}

void PreviewViewController::showImage()
{
    const auto& image = m_preview.image();
    // Without an image a null QImage goes to the view and clears it.
    m_imageView->setImage(image ? previewQImage(*image) : QImage());
}

} // namespace PeekPreview
