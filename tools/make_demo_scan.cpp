// Computes the demo data set: a powder pattern of quartz for the program's
// factory wavelength, Co K-alpha (CoKa=1.790260), written as a RRUFF-style
// scan file (three "##" header lines, then "two-theta, intensity" points and
// no trailer line), so that Demo Data, Calc and Extract give quartz's
// d-spacings with the factory settings.  The pattern is computed, not
// measured: the quartz powder lines of a reference line list (d-spacing and
// relative intensity) become pseudo-Voigt peaks at the two-theta of that one
// wavelength (K-alpha unresolved) on a gentle background, from 5 to 90
// degrees two-theta in steps of 0.01.
//
// Built on demand only:
//   cmake --build <build> --target make_demo_scan
//   <build>/make_demo_scan data/minerals/source/lines.csv \
//       data/Quartz__R040031-1__Powder__Xray_Data_XY_Processed__3098.rruff
// The line list has the columns mineral,d,I,h,k,l,two_theta,source_id.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLambda = 1.790260;  // Co K-alpha, Angstroms: the factory wavelength
constexpr double kCountsPerPercent = 80.0;  // the strongest line peaks near 8000 counts
constexpr double kEta = 0.6;                // Lorentzian share of the pseudo-Voigt
// Peak width (FWHM, degrees) from tan(theta): sqrt(U tan^2 + V tan + W).
constexpr double kU = 0.010, kV = -0.005, kW = 0.006;
constexpr double kFirst = 5.0, kLast = 90.0, kStep = 0.01;

struct Line {
    double d;
    double intensity;  // percent of the strongest line
};

std::vector<std::string> splitComma(const std::string& text) {
    std::vector<std::string> fields;
    std::stringstream in(text);
    std::string field;
    while (std::getline(in, field, ',')) fields.push_back(field);
    return fields;
}

double background(double twoTheta) { return 80.0 + 350.0 * std::exp(-(twoTheta - kFirst) / 10.0); }

double fwhm(double twoTheta) {
    const double t = std::tan(twoTheta / 2.0 * kPi / 180.0);
    return std::sqrt(kU * t * t + kV * t + kW);
}

// Unit-height pseudo-Voigt at distance dx from its centre.
double pseudoVoigt(double dx, double h) {
    const double u = (dx / h) * (dx / h);
    return kEta / (1.0 + 4.0 * u) + (1.0 - kEta) * std::exp(-4.0 * std::log(2.0) * u);
}

// Two-theta of a line of spacing d for a wavelength; false past 180 degrees.
bool twoThetaOf(double d, double lambda, double& out) {
    const double s = lambda / (2.0 * d);
    if (s <= 0.0 || s >= 1.0) return false;
    out = 2.0 * std::asin(s) * 180.0 / kPi;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_demo_scan <lines.csv> <output.rruff>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<Line> lines;
    std::string source;
    std::string text;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const std::vector<std::string> f = splitComma(text);
        if (f.size() < 8 || f[0] != "Quartz") continue;
        lines.push_back({std::stod(f[1]), std::stod(f[2])});
        source = f[7];
    }
    if (lines.empty()) {
        std::cerr << "no Quartz lines in " << argv[1] << "\n";
        return 1;
    }

    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    std::fprintf(out, "##NAMES=Quartz\r\n");
    std::fprintf(out,
                 "##DESCRIPTION=Computed demo pattern, not a measurement: %zu quartz powder lines (%s) as "
                 "pseudo-Voigt peaks for Co K-alpha (CoKa=%.6f, the factory wavelength) on a gentle "
                 "background\r\n",
                 lines.size(), source.c_str(), kLambda);
    std::fprintf(out, "##X-RAY WAVELENGTH=%.6f\r\n", kLambda);

    const int points = int(std::lround((kLast - kFirst) / kStep)) + 1;
    for (int i = 0; i < points; ++i) {
        const double x = kFirst + i * kStep;
        double y = background(x);
        for (const Line& line : lines) {
            double centre;
            if (!twoThetaOf(line.d, kLambda, centre)) continue;
            const double h = fwhm(centre);
            if (std::fabs(x - centre) < 30 * h) y += kCountsPerPercent * line.intensity * pseudoVoigt(x - centre, h);
        }
        std::fprintf(out, "%.2f, %.2f\r\n", x, y);
    }
    if (std::fclose(out) != 0) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
