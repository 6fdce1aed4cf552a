// Hooks every subsystem's menu and toolbar commands into the frame.
#pragma once

// Calls each subsystem's command registration (registerMenuHandler and
// registerToolbarHandler of platform/CommandRegistry.h).  The frame calls it once when
// it is created.
void registerAllCommands();
