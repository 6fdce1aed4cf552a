// Bragg's law, lambda = 2 d sin(theta), with pi taken as 3.141592654.  The
// program computes it along two precision paths that give different last
// digits (and the pointer read-out of a plot wholly in double precision);
// each caller names the one it follows.  Each gives false where the
// law has no answer (a sine of 0; |lambda / 2d| of 1 or more).
#pragma once

inline constexpr double BraggPi = 3.141592654;

// The d-spacing of a two-theta: the half angle rounded to single precision,
// then the sine and the quotient in double precision (sheet conversion).
bool BraggSpacingRoundedHalfAngle(float lambda, float twoTheta, double& d);
// The d-spacing of a two-theta: the half angle and its fraction of 180
// degrees in single precision, then the sine and the quotient in double
// precision (peak search).
bool BraggSpacingSingleFraction(float lambda, float twoTheta, double& d);

// The two-theta of a d-spacing: lambda / 2d rounded to single precision,
// then the angle in double precision (as 2 atn(x / sqrt(1 - x^2)) in degrees).
bool BraggTwoTheta(float lambda, float d, double& twoTheta);

// The pointer read-out of a plot: the same law wholly in double precision.
bool BraggSpacingDouble(double lambda, double twoTheta, double& d);
bool BraggTwoThetaDouble(double lambda, double d, double& twoTheta);
