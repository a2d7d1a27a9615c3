#include "payroll/payrollwindows.h"
#include "app/windowregistry.h"

void registerPayrollWindows()
{
}
