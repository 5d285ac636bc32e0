// The curve sampler: n points for n segments, the last one on the last anchor.
#include "libs/curve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zandri {
namespace {

TEST(Curve, TenSegmentsGiveTenPointsEndingOnTheLastAnchor) {
  CurveSpec s;
  s.anchorPoints = {{0, 320}, {240, -260}, {480, 320}};
  s.curveSegments = 10;
  s.timePerSegment = 2;
  s.doRotate = true;
  const CurvePath p = renderCurve(s);
  ASSERT_EQ(p.pathPoints.size(), 10u);
  EXPECT_EQ(p.pathPoints.front(), (CurvePoint{0, 320}));
  EXPECT_EQ(p.pathPoints.back(), (CurvePoint{480, 320}));
  // Point k is the curve at t = k/10; the one before the last anchor is at t = 0.8 (none at 0.9).
  EXPECT_NEAR(p.pathPoints[5].x, 240, 1e-9);
  EXPECT_NEAR(p.pathPoints[5].y, 320 / 2.0 - 130, 1e-9);
  EXPECT_NEAR(p.pathPoints[8].x, 384, 1e-9);
  // One time and one heading per pair of points; a pair moving straight right heads 90 degrees.
  ASSERT_EQ(p.curveSegmentTimes.size(), 9u);
  ASSERT_EQ(p.curveRotations.size(), 9u);
  EXPECT_NEAR(p.curveSegmentTimes[0], 2 * std::hypot(p.pathPoints[1].x, p.pathPoints[1].y - 320), 1e-9);
  const CurvePath flat = renderCurve({{{0, 0}, {10, 0}}, 4, std::nullopt, true});
  EXPECT_TRUE(flat.curveSegmentTimes.empty());
  for (double r : flat.curveRotations) EXPECT_NEAR(r, 90, 1e-9);
  // Going up (negative y) heads 0 degrees, not -0 or 360.
  const CurvePath up = renderCurve({{{0, 0}, {0, -10}}, 2, std::nullopt, true});
  EXPECT_NEAR(up.curveRotations.at(0), 0, 1e-9);
}

TEST(Curve, DegenerateRequests) {
  EXPECT_TRUE(renderCurve({{{0, 0}, {1, 1}}, 0}).pathPoints.empty());
  EXPECT_TRUE(renderCurve({{}, 5}).pathPoints.empty());
  const CurvePath one = renderCurve({{{0, 0}, {7, 3}}, 1});
  ASSERT_EQ(one.pathPoints.size(), 1u);
  EXPECT_EQ(one.pathPoints[0], (CurvePoint{7, 3}));
}

}  // namespace
}  // namespace zandri
