/*
 * Menu handlers that run a search/match dialog and then, unless the dialog set CancelFlag, the
 * matching search of the active sheet; registerMatchCommands binds these handlers and the single
 * steps to the frame's menu and command names. The menu lambdas ignore the item index.
 */
#include "match/MatchCommands.h"

#include "app/AppState.h"
#include "match/AutoSearch.h"
#include "match/AutoSearchM.h"
#include "match/MatchValues.h"
#include "match/MineralCheck.h"
#include "match/SearchEngine.h"
#include "match/SearchMatch1.h"
#include "minerals/MineralData.h"
#include "platform/CommandRegistry.h"

using namespace platform;

void mnuSearchMatch_Click() {
    if (!ActiveSheet()) return;
    ShowSearchMatch1();
    // A cancel leaves CancelFlag set for the caller, whereas the automatic handler below clears
    // it.
    if (CancelFlag) return;
    SearchMatchSheet();
    ShowLongNames(ActiveSheet());
}

void mnuAutoSearchM_Click() {
    if (!ActiveSheet()) return;
    ShowAutoSearchM();
    if (CancelFlag) {
        CancelFlag = false;
        return;
    }
    AutoSearchSheet();
    // Runs after every completed automatic search, whichever table the dialog chose.
    DataSet = QString::fromLatin1(DefaultDataSet);
}

void registerMatchCommands() {
    registerMenuHandler(QStringLiteral("mnuSearchMatch"), [](int) { mnuSearchMatch_Click(); });
    registerMenuHandler(QStringLiteral("mnuAutoSearchM"), [](int) { mnuAutoSearchM_Click(); });
    registerMenuHandler(QStringLiteral("mnuSearchMin"), [](int) { mnuSearchMin_Click(); });
    registerCommand(QStringLiteral("SearchMatch1"), [] { ShowSearchMatch1(); });
    registerCommand(QStringLiteral("SearchMatchSheet"), [] { SearchMatchSheet(); });
    registerCommand(QStringLiteral("AutoSearchM"), [] { ShowAutoSearchM(); });
    registerCommand(QStringLiteral("AutoSearchSheet"), [] { AutoSearchSheet(); });
}
