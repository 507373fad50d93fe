// A shape's simple aspects (position, size, rotation, skew, uniform corner radius, text scale) read
// and set one master weight at a time, the tests that tell whether an aspect is the same at all
// three weights, and the edits that carry an aspect across weights: governed scale, text-scale and
// corner-radius edits, the text-gesture carry, and resetting an aspect to the current weight's.
//
// Positions and sizes are those of a weight's frame rectangle. Operations given a non-finite
// number, or an edit that would collapse text, change nothing.
#pragma once

#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Values/ObjectTransform.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <optional>
#include <utility>

namespace OrvaneCore {

// The rectangle every position and size rule measures: a wave's box, the font-size square standing
// on a text's baseline, else the outline's bounding box in that corner style (zero when empty).
platform::Rect frameRectangle(const ShapeGeometry& geometry, CornerStyle cornerStyle);

// Reads at one weight.

platform::Point position(const ShapeModel& shape, Weight weight);
platform::Size size(const ShapeModel& shape, Weight weight);
// 0 for a rectangle and for a polygon without radii; the common radius when all are exactly equal;
// none otherwise and for every other kind.
std::optional<double> uniformCornerRadius(const ShapeModel& shape, Weight weight);
// (scaleX, scaleY) of a text geometry.
std::optional<platform::Point> textScale(const ShapeModel& shape, Weight weight);

// Whether ultralight and black agree exactly with Regular (a NaN always differs).

bool positionIdenticalAcrossWeights(const ShapeModel& shape);
bool sizeIdenticalAcrossWeights(const ShapeModel& shape);
bool positionSizeIdenticalAcrossWeights(const ShapeModel& shape);
// The position's and the size's answers from one reading of each weight's frame.
std::pair<bool, bool> positionAndSizeIdenticalAcrossWeights(const ShapeModel& shape);
// Against the stored Regular rotation.
bool rotationIdenticalAcrossWeights(const ShapeModel& shape);
bool skewIdenticalAcrossWeights(const ShapeModel& shape);
// A rectangle and a polygon whose radii are all 0 have no radii; a rounded rectangle always has four.
bool cornerRadiusIdenticalAcrossWeights(const ShapeModel& shape);
// True without a dash.
bool dashRatiosIdenticalAcrossWeights(const ShapeModel& shape);

// One-weight writers. Writing Regular first gives every weight without an override one holding the
// old Regular values, so that only Regular changes; ultralight or black gets its override created
// from Regular when missing.
void storeGeometry(ShapeModel& shape, const ShapeGeometry& geometry, Weight weight);
void storeTransform(ShapeModel& shape, const ObjectTransform& transform, Weight weight);

// Setters of one weight.

// Translates the weight's geometry so that its frame rectangle starts at the point.
void setPosition(ShapeModel& shape, platform::Point position, Weight weight);
// Scales about the frame rectangle's origin; a requested 0 (or less) collapses that axis, an axis
// whose current extent is 0 is left alone.
void setSize(ShapeModel& shape, platform::Size size, Weight weight);
void setRotation(ShapeModel& shape, double rotation, Weight weight);
void setSkew(ShapeModel& shape, double shearX, double shearY, Weight weight);
// Writes a rectangle, rounded rectangle or polygon even when unchanged (so Regular still seeds the
// other weights); other kinds are left alone.
void setUniformCornerRadius(ShapeModel& shape, double radius, Weight weight);
// Text only, both factors above 0: multiplies, respectively replaces, the text's scales.
void scaleTextOnly(ShapeModel& shape, double x, double y, Weight weight);
void setTextScaleOnly(ShapeModel& shape, double x, double y, Weight weight);

// The uniform corner radius (clamped to 0 or more, NaN as 0) applied to one geometry: a polygon
// gets one radius per corner, a rounded rectangle without minimums becomes a rectangle at 0, a
// rectangle becomes rounded above 0. Every other kind is returned unchanged.
ShapeGeometry applyingUniformCornerRadius(const ShapeGeometry& geometry, double radius);

// Governed edits (the link flag decides which weights they reach).

// Both factors above 0; text geometries take them as their scales.
void setTextScaleGoverned(ShapeModel& shape, double x, double y, Weight currentWeight);
// At least one factor above 0; each reached geometry is scaled about its own frame origin, the
// factors applied as given.
void scaleBoundsGoverned(ShapeModel& shape, double x, double y, Weight currentWeight);
void setCornerRadiusGoverned(ShapeModel& shape, double radius, Weight currentWeight);

// Writes a text-editing gesture to every weight: each text geometry moves its baseline and
// multiplies its scales; angle deltas then reach each weight's own transform (after which both
// ultralight and black have overrides). Ratios must be above 0.
void carryTextGestureAcrossWeights(ShapeModel& shape, double ratioX, double ratioY,
    platform::Point baselineDelta, double rotationDelta, double shearXDelta, double shearYDelta);

// Resets one aspect of every weight to its value at the current weight.

// Every geometry is moved so that its own frame starts where the current weight's does.
void resetPositionAcrossWeights(ShapeModel& shape, Weight toCurrent);
// Every geometry is scaled about its own frame origin to the current weight's size; an axis with no
// extent, here or there, keeps its factor 1.
void resetSizeAcrossWeights(ShapeModel& shape, Weight toCurrent);
void resetTextScaleAcrossWeights(ShapeModel& shape, Weight toCurrent);
void resetRotationAcrossWeights(ShapeModel& shape, Weight toCurrent);
void resetSkewAcrossWeights(ShapeModel& shape, Weight toCurrent);
// Each dash segment's ratio becomes the current weight's (a non-finite one 0.01, else within
// 0.01 … 1), linked; a dashed stroke is always centred.
void resetDashRatiosAcrossWeights(ShapeModel& shape, Weight toCurrent);

} // namespace OrvaneCore
