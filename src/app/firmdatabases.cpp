/*
 * Hands out the open firm's two databases from the program state, which holds them. The accessors
 * throw when a database is absent, while the bool functions only test for it and never open
 * anything.
 */
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "platform/database.h"

Database& bazaPlate()
{
    // Checked on every call, so don't keep the returned reference past the main window's unload.
    if (!programState().gBazaPlate)
        throw DbError(DbError::FileNotFound, QStringLiteral("Baza plata firme nije otvorena (nije izabrana firma)."));
    return *programState().gBazaPlate;
}

Database& bazaPreduzeca()
{
    if (!programState().gBazaPreduzeca)
        throw DbError(DbError::FileNotFound,
                      QStringLiteral("Baza podataka o firmi (tardralen.mdb) nije otvorena."));
    return *programState().gBazaPreduzeca;
}

bool bazaPlateOtvorena()
{
    return bool(programState().gBazaPlate);
}

bool bazaPreduzecaOtvorena()
{
    return bool(programState().gBazaPreduzeca);
}
