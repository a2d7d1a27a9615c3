#include "payments/paymentwindows.h"
#include "app/windowregistry.h"

void registerPaymentWindows()
{
}
