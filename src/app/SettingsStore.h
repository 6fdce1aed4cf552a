// Reading every setting at start-up and writing it back at shutdown.
#pragma once

// Reads the settings from the store into the program-wide values; throws
// std::runtime_error when a stored value does not convert.
void ReadSettings();
// Writes the program-wide values to the store.
void WriteSettings();
