#include "platform/graphics/CairoGraphicsContext.h"

#include "platform/graphics/Finite.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

struct RGBA {
    double red = 0, green = 0, blue = 0, alpha = 1;
};

RGBA toRGBA(const Color& color)
{
    const Color srgb = color.convertedToSRGB();
    const auto& c = srgb.components();
    return {c[0], c[1], c[2], std::clamp(std::isnan(c[3]) ? 0.0 : c[3], 0.0, 1.0)};
}

cairo_operator_t cairoOperator(BlendMode mode)
{
    switch (mode) {
    case BlendMode::normal:
        return CAIRO_OPERATOR_OVER;
    case BlendMode::multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::screen:
        return CAIRO_OPERATOR_SCREEN;
    case BlendMode::overlay:
        return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::darken:
        return CAIRO_OPERATOR_DARKEN;
    case BlendMode::lighten:
        return CAIRO_OPERATOR_LIGHTEN;
    case BlendMode::colorDodge:
        return CAIRO_OPERATOR_COLOR_DODGE;
    case BlendMode::colorBurn:
        return CAIRO_OPERATOR_COLOR_BURN;
    case BlendMode::softLight:
        return CAIRO_OPERATOR_SOFT_LIGHT;
    case BlendMode::hardLight:
        return CAIRO_OPERATOR_HARD_LIGHT;
    case BlendMode::difference:
        return CAIRO_OPERATOR_DIFFERENCE;
    case BlendMode::exclusion:
        return CAIRO_OPERATOR_EXCLUSION;
    case BlendMode::hue:
        return CAIRO_OPERATOR_HSL_HUE;
    case BlendMode::saturation:
        return CAIRO_OPERATOR_HSL_SATURATION;
    case BlendMode::color:
        return CAIRO_OPERATOR_HSL_COLOR;
    case BlendMode::luminosity:
        return CAIRO_OPERATOR_HSL_LUMINOSITY;
    case BlendMode::clear:
        return CAIRO_OPERATOR_CLEAR;
    case BlendMode::copy:
        return CAIRO_OPERATOR_SOURCE;
    case BlendMode::sourceIn:
        return CAIRO_OPERATOR_IN;
    case BlendMode::sourceOut:
        return CAIRO_OPERATOR_OUT;
    case BlendMode::sourceAtop:
        return CAIRO_OPERATOR_ATOP;
    case BlendMode::destinationOver:
        return CAIRO_OPERATOR_DEST_OVER;
    case BlendMode::destinationIn:
        return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::destinationOut:
        return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::destinationAtop:
        return CAIRO_OPERATOR_DEST_ATOP;
    case BlendMode::exclusiveOr:
        return CAIRO_OPERATOR_XOR;
    case BlendMode::plusLighter:
        return CAIRO_OPERATOR_ADD;
    // Cairo has no darkening sum; saturate is its nearest relative.
    case BlendMode::plusDarker:
        return CAIRO_OPERATOR_SATURATE;
    }
    return CAIRO_OPERATOR_OVER;
}

bool isInvertible(const AffineTransform& t)
{
    const double det = t.determinant();
    return det != 0 && std::isfinite(det) && std::isfinite(t.tx) && std::isfinite(t.ty);
}

cairo_status_t appendToData(void* closure, const unsigned char* bytes, unsigned int length)
{
    auto* data = static_cast<Data*>(closure);
    data->insert(data->end(), bytes, bytes + length);
    return CAIRO_STATUS_SUCCESS;
}

// Drawing images and gradients and bounding layers build paths of their own; the caller's current
// path is put back afterwards, as the platform leaves it alone. It is kept in device space, so the
// transform may change in between.
class CurrentPathKeeper {
public:
    explicit CurrentPathKeeper(cairo_t* cairo)
        : m_cairo(cairo)
    {
        cairo_matrix_t matrix;
        cairo_get_matrix(cairo, &matrix);
        cairo_identity_matrix(cairo);
        m_path = cairo_copy_path(cairo);
        cairo_set_matrix(cairo, &matrix);
    }
    ~CurrentPathKeeper()
    {
        cairo_matrix_t matrix;
        cairo_get_matrix(m_cairo, &matrix);
        cairo_identity_matrix(m_cairo);
        cairo_new_path(m_cairo);
        cairo_append_path(m_cairo, m_path);
        cairo_set_matrix(m_cairo, &matrix);
        cairo_path_destroy(m_path);
    }
    CurrentPathKeeper(const CurrentPathKeeper&) = delete;
    CurrentPathKeeper& operator=(const CurrentPathKeeper&) = delete;

private:
    cairo_t* m_cairo;
    cairo_path_t* m_path = nullptr;
};

} // namespace

struct CairoGraphicsContext::Backend {
    enum class Kind { image, pdf };

    struct State {
        AffineTransform transform;
        RGBA fill {0, 0, 0, 1};
        RGBA stroke {0, 0, 0, 1};
        double alpha = 1;
        BlendMode blendMode = BlendMode::normal;
        double lineWidth = 1;
        // Set when this stack entry was made by beginTransparencyLayer.
        bool beginsLayer = false;
    };

    Kind kind = Kind::image;
    cairo_surface_t* surface = nullptr;
    cairo_t* cairo = nullptr;
    Data pdfBytes;
    bool finished = false;
    double deviceHeight = 0;
    State state;
    std::vector<State> stack;

    ~Backend()
    {
        if (cairo)
            cairo_destroy(cairo);
        if (surface)
            cairo_surface_destroy(surface);
    }

    bool canDraw() const { return cairo && !finished && isInvertible(state.transform); }

    // Our space is y up from the bottom-left; Cairo's device space is y down from the top-left.
    AffineTransform deviceTransform() const
    {
        return state.transform.concatenating(AffineTransform {1, 0, 0, -1, 0, deviceHeight});
    }

    void applyTransform()
    {
        if (!cairo || !isInvertible(state.transform))
            return;
        const AffineTransform device = deviceTransform();
        cairo_matrix_t matrix;
        cairo_matrix_init(&matrix, device.a, device.b, device.c, device.d, device.tx, device.ty);
        cairo_set_matrix(cairo, &matrix);
    }

    void setSource(const RGBA& colour)
    {
        cairo_set_source_rgba(cairo, colour.red, colour.green, colour.blue, colour.alpha * state.alpha);
        cairo_set_operator(cairo, cairoOperator(state.blendMode));
    }

    void setFillRule(FillRule rule)
    {
        cairo_set_fill_rule(
            cairo, rule == FillRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    }
};

std::unique_ptr<CairoGraphicsContext> CairoGraphicsContext::createImage(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return nullptr;
    auto backend = std::make_unique<Backend>();
    backend->kind = Backend::Kind::image;
    backend->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(backend->surface) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    backend->cairo = cairo_create(backend->surface);
    if (cairo_status(backend->cairo) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    backend->deviceHeight = height;
    backend->applyTransform();
    return std::unique_ptr<CairoGraphicsContext>(new CairoGraphicsContext(std::move(backend)));
}

std::unique_ptr<CairoGraphicsContext> CairoGraphicsContext::createPDF(Size pageSize)
{
    if (!(pageSize.width > 0) || !(pageSize.height > 0) || !std::isfinite(pageSize.width)
        || !std::isfinite(pageSize.height))
        return nullptr;
    auto backend = std::make_unique<Backend>();
    backend->kind = Backend::Kind::pdf;
    backend->surface = cairo_pdf_surface_create_for_stream(
        appendToData, &backend->pdfBytes, pageSize.width, pageSize.height);
    if (cairo_surface_status(backend->surface) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    backend->cairo = cairo_create(backend->surface);
    if (cairo_status(backend->cairo) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    backend->deviceHeight = pageSize.height;
    backend->applyTransform();
    return std::unique_ptr<CairoGraphicsContext>(new CairoGraphicsContext(std::move(backend)));
}

CairoGraphicsContext::CairoGraphicsContext(std::unique_ptr<Backend> backend)
    : m_backend(std::move(backend))
{
}

CairoGraphicsContext::~CairoGraphicsContext() = default;

std::optional<Image> CairoGraphicsContext::makeImage()
{
    if (m_backend->kind != Backend::Kind::image)
        return std::nullopt;
    cairo_surface_flush(m_backend->surface);
    const auto data = std::span<const std::uint8_t>(
        cairo_image_surface_get_data(m_backend->surface), stride() * static_cast<std::size_t>(pixelHeight()));
    return Image::fromPremultipliedARGB32(pixelWidth(), pixelHeight(), data, stride());
}

std::optional<Image> CairoGraphicsContext::takeImage(std::unique_ptr<CairoGraphicsContext> context)
{
    if (!context || context->m_backend->kind != Backend::Kind::image)
        return std::nullopt;
    cairo_surface_t* surface = context->m_backend->surface;
    cairo_surface_flush(surface);
    const std::shared_ptr<const void> owner(
        cairo_surface_reference(surface), [](cairo_surface_t* held) { cairo_surface_destroy(held); });
    const auto data = std::span<const std::uint8_t>(cairo_image_surface_get_data(surface),
        context->stride() * static_cast<std::size_t>(context->pixelHeight()));
    return Image::adoptPremultipliedARGB32(
        context->pixelWidth(), context->pixelHeight(), data, context->stride(), owner);
}

std::span<std::uint8_t> CairoGraphicsContext::pixelData()
{
    if (m_backend->kind != Backend::Kind::image)
        return {};
    cairo_surface_flush(m_backend->surface);
    return {
        cairo_image_surface_get_data(m_backend->surface), stride() * static_cast<std::size_t>(pixelHeight())};
}

int CairoGraphicsContext::pixelWidth() const
{
    return m_backend->kind == Backend::Kind::image ? cairo_image_surface_get_width(m_backend->surface) : 0;
}

int CairoGraphicsContext::pixelHeight() const
{
    return m_backend->kind == Backend::Kind::image ? cairo_image_surface_get_height(m_backend->surface) : 0;
}

std::size_t CairoGraphicsContext::stride() const
{
    return m_backend->kind == Backend::Kind::image
        ? static_cast<std::size_t>(cairo_image_surface_get_stride(m_backend->surface))
        : 0;
}

std::optional<Data> CairoGraphicsContext::finishPDF()
{
    Backend& b = *m_backend;
    if (b.kind != Backend::Kind::pdf || b.finished)
        return std::nullopt;
    b.finished = true;
    const bool drewCleanly = cairo_status(b.cairo) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(b.cairo);
    b.cairo = nullptr;
    cairo_surface_finish(b.surface);
    if (!drewCleanly || cairo_surface_status(b.surface) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return std::move(b.pdfBytes);
}

void CairoGraphicsContext::saveState()
{
    Backend& b = *m_backend;
    if (!b.cairo)
        return;
    Backend::State saved = b.state;
    saved.beginsLayer = false;
    b.stack.push_back(saved);
    cairo_save(b.cairo);
}

void CairoGraphicsContext::restoreState()
{
    Backend& b = *m_backend;
    // A restore may not cross the start of a transparency layer; only its end does.
    if (!b.cairo || b.stack.empty() || b.stack.back().beginsLayer)
        return;
    b.state = b.stack.back();
    b.stack.pop_back();
    cairo_restore(b.cairo);
}

AffineTransform CairoGraphicsContext::currentTransform() const
{
    return m_backend->state.transform;
}

void CairoGraphicsContext::concatenate(const AffineTransform& transform)
{
    Backend& b = *m_backend;
    b.state.transform = transform.concatenating(b.state.transform);
    b.applyTransform();
}

void CairoGraphicsContext::beginPath()
{
    if (m_backend->cairo)
        cairo_new_path(m_backend->cairo);
}

void CairoGraphicsContext::addPath(const GraphicsPath& path)
{
    Backend& b = *m_backend;
    if (!b.canDraw())
        return;
    for (const PathElement& element : path.elements()) {
        for (const Point& point : element.usedPoints()) {
            if (!isFinite(point))
                return;
        }
    }
    // Cairo keeps device coordinates in 24.8 fixed point, so points far outside the surface
    // (the infinite rectangle, say) are clamped in device space, where the path is stored anyway;
    // the clamped parts lie millions of pixels outside every surface.
    const AffineTransform device = b.deviceTransform();
    auto map = [&](Point p) {
        constexpr double limit = 4'000'000;
        const Point d = device.apply(p);
        return Point {std::clamp(d.x, -limit, limit), std::clamp(d.y, -limit, limit)};
    };
    cairo_identity_matrix(b.cairo);
    // Cairo continues from the closed subpath's start after a close, as our paths do.
    std::optional<Point> current;
    std::optional<Point> start;
    for (const PathElement& e : path.elements()) {
        const auto& p = e.points;
        switch (e.type) {
        case PathElement::Type::moveTo: {
            const Point q = map(p[0]);
            cairo_move_to(b.cairo, q.x, q.y);
            current = start = p[0];
            break;
        }
        case PathElement::Type::lineTo: {
            const Point q = map(p[0]);
            cairo_line_to(b.cairo, q.x, q.y);
            current = p[0];
            break;
        }
        case PathElement::Type::quadCurveTo: {
            const Point from = current.value_or(p[0]);
            const Point c1 = map(from + (p[0] - from) * (2.0 / 3.0));
            const Point c2 = map(p[1] + (p[0] - p[1]) * (2.0 / 3.0));
            const Point end = map(p[1]);
            cairo_curve_to(b.cairo, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
            current = p[1];
            break;
        }
        case PathElement::Type::curveTo: {
            Point c1 = map(p[0]), c2 = map(p[1]);
            const Point end = map(p[2]);
            // The stroker takes a curve's end directions from its controls however close they sit
            // to the ends, so a control a hair's breadth off its end (rounded coordinates) turns
            // the join or cap there towards a direction the curve never visibly takes, and a
            // mitre becomes a spike. Within a small fraction of a pixel the control is the end,
            // and the stroker then looks to the other control.
            constexpr double degenerateControlDistance = 1.0 / 64;
            if (current && distance(c1, map(*current)) < degenerateControlDistance)
                c1 = map(*current);
            if (distance(c2, end) < degenerateControlDistance)
                c2 = end;
            cairo_curve_to(b.cairo, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
            current = p[2];
            break;
        }
        case PathElement::Type::closeSubpath:
            cairo_close_path(b.cairo);
            current = start;
            break;
        }
    }
    b.applyTransform();
}

bool CairoGraphicsContext::isPathEmpty() const
{
    if (!m_backend->cairo)
        return true;
    cairo_path_t* path = cairo_copy_path(m_backend->cairo);
    const bool empty = path->num_data == 0;
    cairo_path_destroy(path);
    return empty;
}

void CairoGraphicsContext::fillPath(FillRule rule)
{
    Backend& b = *m_backend;
    if (!b.canDraw()) {
        beginPath();
        return;
    }
    b.setFillRule(rule);
    b.setSource(b.state.fill);
    cairo_fill(b.cairo);
}

void CairoGraphicsContext::strokePath()
{
    Backend& b = *m_backend;
    if (!b.canDraw()) {
        beginPath();
        return;
    }
    double width = b.state.lineWidth;
    if (width == 0) {
        // The platform draws width 0 as the thinnest visible line: one device unit here.
        const double scale = std::sqrt(std::abs(b.state.transform.determinant()));
        width = scale > 0 ? 1 / scale : 0;
    }
    cairo_set_line_width(b.cairo, width);
    b.setSource(b.state.stroke);
    cairo_stroke(b.cairo);
}

void CairoGraphicsContext::clip(FillRule rule)
{
    Backend& b = *m_backend;
    if (!b.cairo || b.finished)
        return;
    if (!isInvertible(b.state.transform)) {
        // Everything drawn through a collapsed transform has no area: clip to nothing.
        cairo_new_path(b.cairo);
        cairo_save(b.cairo);
        cairo_identity_matrix(b.cairo);
        cairo_rectangle(b.cairo, 0, 0, 0, 0);
        cairo_restore(b.cairo);
    }
    b.setFillRule(rule);
    cairo_clip(b.cairo);
}

Rect CairoGraphicsContext::clipBoundingBox() const
{
    const Backend& b = *m_backend;
    if (!b.canDraw())
        return Rect::null();
    double x1, y1, x2, y2;
    cairo_clip_extents(b.cairo, &x1, &y1, &x2, &y2);
    if (x2 <= x1 || y2 <= y1)
        return Rect::zero();
    return Rect {{x1, y1}, {x2 - x1, y2 - y1}};
}

void CairoGraphicsContext::setFillColor(const Color& color)
{
    m_backend->state.fill = toRGBA(color);
}

void CairoGraphicsContext::setStrokeColor(const Color& color)
{
    m_backend->state.stroke = toRGBA(color);
}

void CairoGraphicsContext::setLineWidth(double width)
{
    m_backend->state.lineWidth = std::isfinite(width) && width > 0 ? width : 0;
}

void CairoGraphicsContext::setLineCap(LineCap cap)
{
    if (!m_backend->cairo)
        return;
    cairo_line_cap_t value = CAIRO_LINE_CAP_BUTT;
    if (cap == LineCap::round)
        value = CAIRO_LINE_CAP_ROUND;
    else if (cap == LineCap::square)
        value = CAIRO_LINE_CAP_SQUARE;
    cairo_set_line_cap(m_backend->cairo, value);
}

void CairoGraphicsContext::setLineJoin(LineJoin join)
{
    if (!m_backend->cairo)
        return;
    cairo_line_join_t value = CAIRO_LINE_JOIN_MITER;
    if (join == LineJoin::round)
        value = CAIRO_LINE_JOIN_ROUND;
    else if (join == LineJoin::bevel)
        value = CAIRO_LINE_JOIN_BEVEL;
    cairo_set_line_join(m_backend->cairo, value);
}

void CairoGraphicsContext::setMiterLimit(double limit)
{
    if (m_backend->cairo && std::isfinite(limit))
        cairo_set_miter_limit(m_backend->cairo, std::max(limit, 0.0));
}

void CairoGraphicsContext::setLineDash(double phase, std::span<const double> lengths)
{
    if (!m_backend->cairo)
        return;
    // Cairo enters a permanent error state on a negative or all-zero pattern, so anything it
    // would refuse is drawn solid.
    double sum = 0;
    bool drawable = !lengths.empty();
    for (double length : lengths) {
        if (!(length >= 0) || !std::isfinite(length))
            drawable = false;
        else
            sum += length;
    }
    if (!(sum > 0) || !std::isfinite(sum))
        drawable = false;
    if (!drawable) {
        cairo_set_dash(m_backend->cairo, nullptr, 0, 0);
        return;
    }
    cairo_set_dash(
        m_backend->cairo, lengths.data(), static_cast<int>(lengths.size()), std::isfinite(phase) ? phase : 0);
}

void CairoGraphicsContext::setAlpha(double alpha)
{
    m_backend->state.alpha = std::isnan(alpha) ? 1 : std::clamp(alpha, 0.0, 1.0);
}

void CairoGraphicsContext::setBlendMode(BlendMode mode)
{
    m_backend->state.blendMode = mode;
}

void CairoGraphicsContext::beginTransparencyLayer(std::optional<Rect> bounds)
{
    Backend& b = *m_backend;
    if (!b.cairo || b.finished)
        return;
    Backend::State saved = b.state;
    saved.beginsLayer = true;
    b.stack.push_back(saved);
    cairo_save(b.cairo);
    if (bounds) {
        const CurrentPathKeeper keeper(b.cairo);
        cairo_new_path(b.cairo);
        addPath(GraphicsPath::rect(*bounds));
        cairo_clip(b.cairo);
    }
    cairo_push_group(b.cairo);
    b.state.alpha = 1;
    b.state.blendMode = BlendMode::normal;
}

void CairoGraphicsContext::endTransparencyLayer()
{
    Backend& b = *m_backend;
    if (!b.cairo || b.finished)
        return;
    const auto layer = std::find_if(
        b.stack.rbegin(), b.stack.rend(), [](const Backend::State& s) { return s.beginsLayer; });
    if (layer == b.stack.rend())
        return;
    // Saves left open inside the layer end with it.
    while (!b.stack.back().beginsLayer) {
        b.stack.pop_back();
        cairo_restore(b.cairo);
    }
    b.state = b.stack.back();
    b.stack.pop_back();
    cairo_pop_group_to_source(b.cairo);
    cairo_set_operator(b.cairo, cairoOperator(b.state.blendMode));
    cairo_paint_with_alpha(b.cairo, b.state.alpha);
    cairo_restore(b.cairo);
    b.state.beginsLayer = false;
}

namespace {

void addStops(cairo_pattern_t* pattern, const Gradient& gradient, double alpha)
{
    for (const GradientStop& stop : gradient.stops())
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(stop.location, 0.0, 1.0), stop.red, stop.green,
            stop.blue, stop.alpha * alpha);
}

} // namespace

void CairoGraphicsContext::drawLinearGradient(
    const Gradient& gradient, Point start, Point end, GradientExtension extension)
{
    Backend& b = *m_backend;
    if (!b.canDraw() || !isFinite(start) || !isFinite(end))
        return;
    const auto bits = static_cast<unsigned>(extension);
    const bool before = bits & static_cast<unsigned>(GradientExtension::beforeStart);
    const bool after = bits & static_cast<unsigned>(GradientExtension::afterEnd);
    if (start == end && !(before || after))
        return;
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    addStops(pattern, gradient, b.state.alpha);
    cairo_pattern_set_extend(pattern, before || after ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    const CurrentPathKeeper keeper(b.cairo);
    cairo_save(b.cairo);
    if (before != after) {
        // One side only: pad both ways, then clip away the half-plane that must stay empty.
        const Point direction = end - start;
        const double length = std::hypot(direction.x, direction.y);
        if (length > 0) {
            const Point along = direction / length;
            const Point across {-along.y, along.x};
            // Far enough to cover the clip, near enough for Cairo's fixed-point coordinates.
            double x1, y1, x2, y2;
            cairo_clip_extents(b.cairo, &x1, &y1, &x2, &y2);
            const double far = 2
                    * (std::hypot(x2 - x1, y2 - y1) + std::hypot(x1 - start.x, y1 - start.y)
                        + std::hypot(x1 - end.x, y1 - end.y))
                + 1;
            const Point edge = before ? end : start;
            const Point inward = before ? -along : along;
            const Point a = edge + across * far;
            const Point c = edge - across * far;
            cairo_new_path(b.cairo);
            cairo_move_to(b.cairo, a.x, a.y);
            cairo_line_to(b.cairo, c.x, c.y);
            cairo_line_to(b.cairo, c.x + inward.x * far, c.y + inward.y * far);
            cairo_line_to(b.cairo, a.x + inward.x * far, a.y + inward.y * far);
            cairo_close_path(b.cairo);
            cairo_clip(b.cairo);
        }
    }
    cairo_set_source(b.cairo, pattern);
    cairo_set_operator(b.cairo, cairoOperator(b.state.blendMode));
    cairo_paint(b.cairo);
    cairo_restore(b.cairo);
    cairo_pattern_destroy(pattern);
}

void CairoGraphicsContext::drawRadialGradient(const Gradient& gradient, Point startCenter, double startRadius,
    Point endCenter, double endRadius, GradientExtension extension)
{
    Backend& b = *m_backend;
    if (!b.canDraw() || !isFinite(startCenter) || !isFinite(endCenter) || !(startRadius >= 0)
        || !(endRadius >= 0) || !std::isfinite(startRadius) || !std::isfinite(endRadius))
        return;
    cairo_pattern_t* pattern = cairo_pattern_create_radial(
        startCenter.x, startCenter.y, startRadius, endCenter.x, endCenter.y, endRadius);
    addStops(pattern, gradient, b.state.alpha);
    // Cairo extends both sides or neither; a one-sided request follows the end side, which
    // covers the area outside the outer circle.
    const auto bits = static_cast<unsigned>(extension);
    const bool after = bits & static_cast<unsigned>(GradientExtension::afterEnd);
    cairo_pattern_set_extend(pattern, after ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    cairo_save(b.cairo);
    cairo_set_source(b.cairo, pattern);
    cairo_set_operator(b.cairo, cairoOperator(b.state.blendMode));
    cairo_paint(b.cairo);
    cairo_restore(b.cairo);
    cairo_pattern_destroy(pattern);
}

void CairoGraphicsContext::drawImage(const Image& image, const Rect& rect)
{
    Backend& b = *m_backend;
    if (!b.canDraw() || rect.isEmpty() || !std::isfinite(rect.width()) || !std::isfinite(rect.height()))
        return;
    // Cairo may read the pixels long after this call (a PDF page is written when it ends), so
    // it gets a surface of its own, except when it draws into a bitmap: that reads them now, and
    // the canvas lays many small pictures into its bitmaps every frame.
    const auto pixels = image.premultipliedARGB32();
    const bool drawsNow = cairo_surface_get_type(cairo_get_target(b.cairo)) == CAIRO_SURFACE_TYPE_IMAGE
        && image.stride() <= static_cast<std::size_t>(std::numeric_limits<int>::max())
        && static_cast<int>(image.stride())
            == cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.width());
    cairo_surface_t* source = nullptr;
    if (drawsNow) {
        // Cairo only reads through the pointer.
        source = cairo_image_surface_create_for_data(const_cast<unsigned char*>(pixels.data()),
            CAIRO_FORMAT_ARGB32, image.width(), image.height(), static_cast<int>(image.stride()));
    } else {
        source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width(), image.height());
        if (cairo_surface_status(source) == CAIRO_STATUS_SUCCESS) {
            cairo_surface_flush(source);
            unsigned char* target = cairo_image_surface_get_data(source);
            const auto targetStride = static_cast<std::size_t>(cairo_image_surface_get_stride(source));
            for (int y = 0; y < image.height(); ++y) {
                std::memcpy(target + static_cast<std::size_t>(y) * targetStride,
                    pixels.data() + static_cast<std::size_t>(y) * image.stride(),
                    static_cast<std::size_t>(image.width()) * 4);
            }
            cairo_surface_mark_dirty(source);
        }
    }
    if (cairo_surface_status(source) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(source);
        return;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source);
    // Pattern space is pixels, row 0 at the top of the rectangle (its maximum y).
    const double sx = image.width() / rect.width();
    const double sy = image.height() / rect.height();
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, sx, 0, 0, -sy, -rect.minX() * sx, rect.maxY() * sy);
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    const CurrentPathKeeper keeper(b.cairo);
    cairo_save(b.cairo);
    cairo_new_path(b.cairo);
    addPath(GraphicsPath::rect(rect));
    cairo_clip(b.cairo);
    cairo_set_source(b.cairo, pattern);
    cairo_set_operator(b.cairo, cairoOperator(b.state.blendMode));
    cairo_paint_with_alpha(b.cairo, b.state.alpha);
    cairo_restore(b.cairo);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(source);
}

} // namespace platform
