#pragma once
// Registers the payment-order windows and their menu actions.
void registerPaymentWindows();
