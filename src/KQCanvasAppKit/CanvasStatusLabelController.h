// Status labels beside the pointer or the geometry being edited (sizes, angles, distances): one
// host widget per label, a child of the canvas view that never takes the mouse, placed at the
// label's canvas anchor plus its offset in screen points and filled with a widget of the label
// provider or with the default pill. Labels keep their size on screen at every zoom.
#pragma once

#include "KQCanvasCore/Values/StatusLabel.h"
#include "platform/graphics/Point.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace KQCanvasAppKit {

class CanvasView;

// Supplies the widgets for status labels; none falls back to the default pill for that label.
class CanvasStatusLabelProviding {
public:
    virtual ~CanvasStatusLabelProviding() = default;
    // The widget may be new or reused; the host it is put into becomes its parent.
    virtual QWidget* statusLabelView(const KQCanvasCore::StatusLabel& label, int index, CanvasView& view) = 0;
};

// A small dark rounded pill with white text, 6 points of space left and right, 3 above and below.
class DefaultStatusLabelView final : public QWidget {
public:
    explicit DefaultStatusLabelView(QWidget* parent = nullptr);

    QString text() const { return m_label->text(); }
    void setText(const QString& text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label;
};

class StatusLabelHostView final : public QWidget {
public:
    explicit StatusLabelHostView(QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    void setContent(QWidget* content);
    DefaultStatusLabelView& defaultView();

private:
    QPointer<QWidget> m_content;
    DefaultStatusLabelView* m_defaultView = nullptr;
};

class CanvasStatusLabelController {
public:
    // Makes the hosts match the labels (host i shows label i) and places them: the hosts are
    // children of the host parent (the canvas view's widget), each at its label's anchor mapped
    // by widgetPointOfCanvas. The provider makes the labels' widgets for the view.
    void update(const std::vector<KQCanvasCore::StatusLabel>& labels, CanvasView& view,
        CanvasStatusLabelProviding* provider, QWidget& hostParent,
        const std::function<platform::Point(platform::Point canvasPoint)>& widgetPointOfCanvas);

    const std::vector<StatusLabelHostView*>& hosts() const { return m_hosts; }

private:
    // Children of the canvas view, which deletes them with itself.
    std::vector<StatusLabelHostView*> m_hosts;
};

} // namespace KQCanvasAppKit
