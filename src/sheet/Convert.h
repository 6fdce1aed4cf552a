// d-spacing and two-theta conversion by Bragg's law at the current
// wavelength, for every row of the active sheet, into a new sheet.
#pragma once

// Directions of a conversion.
inline constexpr int TwoThetaFromD = 0;  // two-theta from d-spacing (Calc > 2-theta)
inline constexpr int DFromTwoTheta = 1;  // d-spacing from two-theta (Calc > D-spacings)

// One row of each direction, with the program's single and double precision
// steps (pi taken as 3.141592654).  False when the row cannot be converted:
// a d-spacing of 0 or with |lambda / 2d| of 1 or more; a two-theta whose half
// angle has a sine of 0, or a d-spacing beyond the single range.
bool TwoThetaOfSpacing(float lambda, float d, float& twoTheta);
bool SpacingOfTwoTheta(float lambda, float twoTheta, float& d);

// Reads the active sheet (any number of rows), converts every row in the
// given direction at WavelengthValue (after ParseWavelength), moves the Calc
// check mark to that direction, formats the numbers and writes the table into
// a new sheet marked changed.  The first row that cannot be converted stops
// it with "  Check data for incorrect or missing values" and no sheet.
// Returns true when the new sheet was made.
bool ConvertPeaks(int direction);

// Calc > 2-theta (index 0) and Calc > D-spacings (index 1).
void mnuCalc1_Click(int index);
// The direction of the Calc item that carries the check mark (1 when there is
// no frame): what the Calculate command converts.
int CheckedCalcDirection();
// Puts the check mark on the Calc item of a direction and takes it off the
// other.
void SetCalcCheck(int direction);
// The toolbar's Calculate: the conversion in the checked direction.
void CalculateButton_Click();
