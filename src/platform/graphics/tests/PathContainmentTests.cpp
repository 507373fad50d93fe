// Exact containment, checked against Cairo's cairo_in_fill as an independent oracle at points
// 1e-6 off curved boundaries. Cairo keeps coordinates in 24.8 fixed point, so the oracle works
// in a device space scaled by 6e4 around the test point with a fine flattening tolerance.
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <cairo.h>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

bool cairoContains(const GraphicsPath& path, Point p, FillRule rule)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_tolerance(cr, 1e-3);
    cairo_scale(cr, 6e4, 6e4);
    cairo_translate(cr, -p.x, -p.y);
    Point current;
    for (const PathElement& e : path.elements()) {
        const auto& q = e.points;
        switch (e.type) {
        case PathElement::Type::moveTo:
            cairo_move_to(cr, q[0].x, q[0].y);
            current = q[0];
            break;
        case PathElement::Type::lineTo:
            cairo_line_to(cr, q[0].x, q[0].y);
            current = q[0];
            break;
        case PathElement::Type::quadCurveTo: {
            const Point c1 = current + (q[0] - current) * (2.0 / 3.0);
            const Point c2 = q[1] + (q[0] - q[1]) * (2.0 / 3.0);
            cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, q[1].x, q[1].y);
            current = q[1];
            break;
        }
        case PathElement::Type::curveTo:
            cairo_curve_to(cr, q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y);
            current = q[2];
            break;
        case PathElement::Type::closeSubpath:
            cairo_close_path(cr);
            double x, y;
            cairo_get_current_point(cr, &x, &y);
            current = {x, y};
            break;
        }
    }
    cairo_set_fill_rule(cr, rule == FillRule::evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    const bool inside = cairo_in_fill(cr, p.x, p.y);
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return inside;
}

struct Probe {
    Point point;
    Point normal;
};

// Points on every curved or straight element at several parameters, with unit normals.
std::vector<Probe> boundaryProbes(const GraphicsPath& path)
{
    std::vector<Probe> probes;
    Point current;
    for (const PathElement& e : path.elements()) {
        const auto& q = e.points;
        auto add = [&](Point p, Point d) {
            const double length = std::hypot(d.x, d.y);
            if (length > 0)
                probes.push_back({p, {-d.y / length, d.x / length}});
        };
        for (double t : {0.13, 0.37, 0.5, 0.71, 0.93}) {
            const double u = 1 - t;
            if (e.type == PathElement::Type::lineTo) {
                add(current + (q[0] - current) * t, q[0] - current);
            } else if (e.type == PathElement::Type::quadCurveTo) {
                add(current * (u * u) + q[0] * (2 * u * t) + q[1] * (t * t),
                    (q[0] - current) * (2 * u) + (q[1] - q[0]) * (2 * t));
            } else if (e.type == PathElement::Type::curveTo) {
                add(current * (u * u * u) + q[0] * (3 * u * u * t) + q[1] * (3 * u * t * t)
                        + q[2] * (t * t * t),
                    (q[0] - current) * (3 * u * u) + (q[1] - q[0]) * (6 * u * t)
                        + (q[2] - q[1]) * (3 * t * t));
            }
        }
        if (auto end = e.endPoint())
            current = *end;
    }
    return probes;
}

GraphicsPath wavyBlob()
{
    return GraphicsPathBuilder()
        .moveTo({10, 50})
        .curveTo({10, 90}, {60, 100}, {70, 60})
        .curveTo({75, 40}, {95, 45}, {90, 20})
        .quadTo({60, -10}, {40, 20})
        .curveTo({30, 35}, {-20, 10}, {10, 50})
        .close()
        .build();
}

// A cubic loop crossing itself, next to an overlapping ellipse: winding 2 regions exist.
GraphicsPath selfIntersecting()
{
    return GraphicsPathBuilder()
        .moveTo({0, 0})
        .curveTo({60, 60}, {60, -60}, {0, 30})
        .close()
        .addEllipse(Rect::make(12, -6, 24, 24))
        .build();
}

// An annulus whose holes come from an inner reversed ellipse, plus an open quad subpath
// (filled as if closed) and a subpath drawn after a close without a move.
GraphicsPath mixedSubpaths()
{
    return GraphicsPathBuilder()
        .addEllipse(Rect::make(0, 0, 60, 40))
        .addPath(GraphicsPath::ellipse(Rect::make(15, 10, 30, 20)),
            AffineTransform::translation(-30, 0)
                .concatenating(AffineTransform::scale(-1, 1))
                .concatenating(AffineTransform::translation(30, 0)))
        .moveTo({70, 0})
        .quadTo({90, 40}, {110, 0})
        .moveTo({0, 60})
        .lineTo({20, 60})
        .lineTo({20, 80})
        .close()
        .curveTo({-20, 90}, {-20, 70}, {0, 60})
        .build();
}

} // namespace

TEST(PathContainment, AgreesWithCairoOneMillionthFromCurvedBoundaries)
{
    const GraphicsPath paths[] = {GraphicsPath::ellipse(Rect::make(-5, 3, 80, 30)), wavyBlob(),
        selfIntersecting(), mixedSubpaths(), GraphicsPath::roundedRect(Rect::make(0, 0, 50, 30), 12, 7)};
    int compared = 0;
    for (const GraphicsPath& path : paths) {
        for (const Probe& probe : boundaryProbes(path)) {
            for (double offset : {1e-6, -1e-6}) {
                const Point p = probe.point + probe.normal * offset;
                for (FillRule rule : {FillRule::nonZero, FillRule::evenOdd}) {
                    const bool expected = cairoContains(path, p, rule);
                    EXPECT_EQ(path.contains(p, rule), expected)
                        << path.description() << "\nat " << p.x << ", " << p.y << " rule "
                        << (rule == FillRule::evenOdd ? "evenOdd" : "nonZero");
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 500);
}

TEST(PathContainment, TheTwoSidesOfABoundaryDiffer)
{
    // On a simple closed curve one side of each boundary point is inside and the other not.
    const GraphicsPath blob = wavyBlob();
    for (const Probe& probe : boundaryProbes(blob)) {
        const bool left = blob.contains(probe.point + probe.normal * 1e-6);
        const bool right = blob.contains(probe.point - probe.normal * 1e-6);
        EXPECT_NE(left, right) << probe.point.x << ", " << probe.point.y;
    }
}

TEST(PathContainment, SidesOfACurveStayApartAcrossTheRayCloseUp)
{
    // The ray's crossing with a curve is settled as soon as its side is certain; points a hair to
    // either side of the boundary along the ray must still land apart, near the origin and far out.
    for (Point shift : {Point {0, 0}, Point {-3e4, 7e3}}) {
        const GraphicsPath blob = wavyBlob().transformed(AffineTransform::translation(shift.x, shift.y));
        int compared = 0;
        for (const Probe& probe : boundaryProbes(blob)) {
            // Where the boundary runs nearly along the ray, a sideways step stays beside it.
            if (std::abs(probe.normal.x) < 0.3)
                continue;
            for (double step : {1e-3, 1e-6, 1e-9}) {
                const bool left = blob.contains(probe.point - Point {step, 0});
                const bool right = blob.contains(probe.point + Point {step, 0});
                EXPECT_NE(left, right) << probe.point.x << ", " << probe.point.y << " step " << step;
                ++compared;
            }
        }
        EXPECT_GT(compared, 30);
    }
}

TEST(PathContainment, RaysThroughVerticesAndTangents)
{
    const GraphicsPath diamond
        = GraphicsPathBuilder().moveTo({0, -1}).lineTo({1, 0}).lineTo({0, 1}).lineTo({-1, 0}).close().build();
    const GraphicsPath circle = GraphicsPath::ellipse(Rect::make(-1, -1, 2, 2));
    struct Case {
        const GraphicsPath& path;
        Point point;
        bool inside;
    };
    const Case cases[] = {
        {diamond, {-0.5, 0}, true}, // the ray passes through the vertex at (1, 0)
        {diamond, {-2, 0}, false}, // and through both side vertices
        {diamond, {0, 0.999999}, true},
        {diamond, {0, -1.000001}, false},
        {circle, {-5, 1}, false}, // the ray touches the top of the circle
        {circle, {0, 0.9999999}, true},
        {circle, {0, -0.9999999}, true},
        {circle, {0.7071068, 0.7071068}, false},
        {circle, {0.7071067, 0.7071067}, true},
        {circle, {std::nan(""), 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.path.contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
}

TEST(PathContainment, FillRules)
{
    // Two same-direction squares, one inside the other: non-zero fills the hole, even-odd does not.
    const GraphicsPath nested
        = GraphicsPathBuilder().addRect(Rect::make(0, 0, 10, 10)).addRect(Rect::make(3, 3, 4, 4)).build();
    EXPECT_TRUE(nested.contains({5, 5}, FillRule::nonZero));
    EXPECT_FALSE(nested.contains({5, 5}, FillRule::evenOdd));
    EXPECT_TRUE(nested.contains({1, 1}, FillRule::evenOdd));
    // An open subpath is filled as if closed; a lone move contains nothing.
    const GraphicsPath open = GraphicsPathBuilder().moveTo({0, 0}).lineTo({10, 0}).lineTo({10, 10}).build();
    EXPECT_TRUE(open.contains({8, 2}));
    EXPECT_FALSE(open.contains({2, 8}));
    EXPECT_FALSE(GraphicsPathBuilder().moveTo({0, 0}).build().contains({0, 0}));
    EXPECT_FALSE(GraphicsPath().contains({0, 0}));
}
