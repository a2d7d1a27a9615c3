#include "returns/returnwindows.h"
#include "app/windowregistry.h"

void registerReturnWindows()
{
}
