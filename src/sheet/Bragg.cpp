/*
 * Solves Bragg's law both ways along the precision paths declared with it. The spacing functions
 * form a sine from the half angle and share spacingOfSine, which divides the wavelength by twice
 * that sine. The two-theta functions form lambda / 2d and take its arcsine through an arctangent.
 * Each leaves its output untouched when it returns false.
 */
#include "sheet/Bragg.h"

#include <cmath>

#include "platform/Vb.h"

namespace {

// For example, lambda 1.5406 with sine 0.5 gives d 1.5406.
bool spacingOfSine(double lambda, double sine, double& d) {
    if (sine == 0.0) return false;  // division by zero
    d = double(lambda) / (2.0 * sine);
    return true;
}

}  // namespace

bool BraggSpacingRoundedHalfAngle(float lambda, float twoTheta, double& d) {
    // The half angle is rounded to single precision before the conversion to radians.
    const float theta = vb::CSng(double(twoTheta) / 2.0);
    return spacingOfSine(lambda, std::sin(double(theta) * BraggPi / 180.0), d);
}

bool BraggSpacingSingleFraction(float lambda, float twoTheta, double& d) {
    const float halfAngle = twoTheta / 2.0f;
    // The fraction of 180 degrees is formed in single precision and then multiplied by pi in
    // double.
    const float fraction = halfAngle / 180.0f;
    return spacingOfSine(lambda, std::sin(double(fraction) * BraggPi), d);
}

bool BraggTwoTheta(float lambda, float d, double& twoTheta) {
    if (d == 0.0f) return false;  // division by zero
    const float x = vb::CSng(double(lambda) / (2.0 * double(d)));
    // The negated test also rejects a NaN quotient.
    if (!(std::fabs(x) < 1.0f)) return false;  // square root of 0 or of a negative
    const double xd = x;
    // For |x| < 1 this equals asin(x). For example, x = 0.5 gives 30 degrees and a two-theta of
    // 60.
    twoTheta = 2.0 * (std::atan(xd / std::sqrt(1.0 - xd * xd)) / (BraggPi / 180.0));
    return true;
}

bool BraggSpacingDouble(double lambda, double twoTheta, double& d) {
    return spacingOfSine(lambda, std::sin(twoTheta / 2.0 * BraggPi / 180.0), d);
}

bool BraggTwoThetaDouble(double lambda, double d, double& twoTheta) {
    if (d == 0.0) return false;  // division by zero
    const double s = lambda / (2.0 * d);
    // The negated form also fails for NaN.
    if (!(1.0 - s * s > 0)) return false;  // no angle for d at or below half the wavelength
    twoTheta = 2.0 * std::atan(s / std::sqrt(1.0 - s * s)) * 180.0 / BraggPi;
    return true;
}
