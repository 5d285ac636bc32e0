/*
 * Samples a Bezier curve into a list of points and, on request, derives a time and a heading for
 * each step between neighbouring points.
 */
#include "libs/curve.h"

#include <cmath>
#include <numbers>

namespace zandri {

CurvePoint curve_point(const std::vector<CurvePoint>& anchors, double t) {
  if (anchors.empty()) return {};
  std::vector<CurvePoint> pts = anchors;
  // Each pass replaces neighbours by the point between them until one is left. For (0,0), (1,2),
  // (2,0) at t = 0.5 the first pass gives (0.5,1), (1.5,1) and the second (1,1).
  for (size_t n = pts.size(); n > 1; --n)
    for (size_t i = 0; i + 1 < n; ++i)
      pts[i] = {pts[i].x + (pts[i + 1].x - pts[i].x) * t, pts[i].y + (pts[i + 1].y - pts[i].y) * t};
  return pts.front();
}

CurvePath renderCurve(const CurveSpec& spec) {
  CurvePath out;
  const int n = spec.curveSegments;
  if (spec.anchorPoints.empty() || n < 1) return out;
  out.pathPoints.reserve(static_cast<size_t>(n));
  // t grows by a running sum, as the jump paths were tuned with.
  double t = 0;
  const double dt = 1.0 / n;
  // With n = 4 this adds t = 0, 0.25 and 0.5; with n = 1 it adds nothing and the path is the last
  // anchor alone.
  for (int k = 0; k <= n - 2; ++k) {
    out.pathPoints.push_back(curve_point(spec.anchorPoints, t));
    t += dt;
  }
  out.pathPoints.push_back(spec.anchorPoints.back());

  const auto& p = out.pathPoints;
  if (spec.timePerSegment) {
    for (size_t i = 0; i + 1 < p.size(); ++i)
      out.curveSegmentTimes.push_back(std::hypot(p[i + 1].x - p[i].x, p[i + 1].y - p[i].y) *
                                      *spec.timePerSegment);
  }
  if (spec.doRotate) {
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      // With y growing downwards, a step to the right gives 90 and a step straight up gives 0. Up
      // and left at 45 degrees gives -45, which is brought to 315 below.
      double deg = std::atan2(p[i + 1].y - p[i].y, p[i + 1].x - p[i].x) * 180.0 / std::numbers::pi + 90.0;
      deg = std::fmod(deg, 360.0);
      if (deg < 0) deg += 360.0;
      out.curveRotations.push_back(deg);
    }
  }
  return out;
}

}  // namespace zandri
