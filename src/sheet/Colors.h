// Crystal colours: colour numbers into the palette Colors, one per crystal
// name.
#pragma once

// Numbers PeakColor of the peak table rows 1..PeakCount by crystal name: the
// distinct names, in order of first appearance (exact, case-sensitive
// comparison), get 2, 3, ..., 43 and then 2 again; rows of one name share
// its number.  The sheet is not changed.
void AssignColors();
