/*
 * Gives the window registry factories that create a ledger window when called, and builds the path
 * of the working year's scheme database from the program state before opening it.
 */
#include "ledger/ledgerwindows.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "ledger/frmNalogzaKnjizenje.h"
#include "ledger/frmRekapitulacijaNalog.h"
#include "platform/database.h"
#include "platform/paths.h"

void registerLedgerWindows()
{
    WindowRegistry::registerWindow(ledgerPostingWindow(), [] { return new frmNalogzaKnjizenje; });
    WindowRegistry::registerWindow(QStringLiteral("frmRekapitulacijaNalog"), [] { return new frmRekapitulacijaNalog; });
}

std::unique_ptr<Database> openTvSheme()
{
    const ProgramState& s = programState();
    QString root = s.gPutanja;
    // An empty root stays empty, so the name handed to findPath then starts at the "G" folder
    // instead of at "/".
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    const QString file =
        findPath(root + QLatin1Char('G') + QString::number(s.gGodina) + QStringLiteral("/TvSheme2.mdb"));
    return Database::open(file, true);
}
