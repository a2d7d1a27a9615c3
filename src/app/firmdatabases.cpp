#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "platform/database.h"

Database* bazaPlate()
{
    return programState().gBazaPlate.get();
}

Database* bazaPreduzeca()
{
    return programState().gBazaPreduzeca.get();
}
