// The curve sampler: points along one Bezier curve through a list of anchor points, as used for the
// sun's arc and the player's jump paths.
//
// For n segments the path has n points: the curve at t = 0, 1/n, ..., (n - 2)/n, then the last anchor
// itself. There is no point at t = (n - 1)/n, so the last step of a path is longer than the others.
#pragma once

#include <optional>
#include <vector>

namespace zandri {

struct CurvePoint {
  double x = 0, y = 0;
  bool operator==(const CurvePoint&) const = default;
};

struct CurveSpec {
  std::vector<CurvePoint> anchorPoints;
  int curveSegments = 0;
  std::optional<double> timePerSegment;  // gives segment times
  bool doRotate = false;                 // gives segment headings
};

struct CurvePath {
  std::vector<CurvePoint> pathPoints;
  // One per pair of consecutive path points: the distance times the time per segment.
  std::vector<double> curveSegmentTimes;
  // One per pair: the heading from one point to the next in degrees, plus 90, modulo 360.
  std::vector<double> curveRotations;
};

// The point of the curve at t (0..1), by repeated interpolation of the anchors.
CurvePoint curve_point(const std::vector<CurvePoint>& anchors, double t);

// No anchors or fewer than one segment give an empty path.
CurvePath renderCurve(const CurveSpec& spec);

}  // namespace zandri
