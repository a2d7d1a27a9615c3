/*
 * Opens frmDoprinosiOD1 through the registry; the cast gives nullptr when the window doesn't
 * implement DoprinosiOD1Filler.
 */
#include "master/od1filler.h"
#include "app/windowregistry.h"

DoprinosiOD1Filler* openDoprinosiOD1Filler()
{
    return dynamic_cast<DoprinosiOD1Filler*>(WindowRegistry::openChild(QStringLiteral("frmDoprinosiOD1")));
}
