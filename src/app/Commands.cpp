#include "app/Commands.h"

#include "app/PrintSupport.h"
#include "minerals/Minerals.h"

// Each subsystem declares its registration function in its own header and
// adds one line here.

void registerAllCommands() {
    registerPrintCommands();
    registerMineralCommands();
}
