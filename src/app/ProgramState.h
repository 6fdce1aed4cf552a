// The union of the program-wide values' resets: brings every shared value of
// every subsystem back to its start-up state (tests call it before each case).
#pragma once

void resetProgramState();
// Closes and destroys every window the program opened (tests call it after
// each case): the frame with its sheets and every top-level window.
void closeAllProgramWindows();
