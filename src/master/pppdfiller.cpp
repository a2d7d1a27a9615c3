/*
 * Turns the company record into the payer's data, passing on an absent record as nullopt.
 */
#include "master/pppdfiller.h"
#include "db/records.h"
#include "platform/database.h"

std::optional<PPPPDIsplatilac> readPPPPDIsplatilac(Database& preduzece)
{
    const std::optional<CompanyData> p = readCompanyData(preduzece);
    if (!p)
        return std::nullopt;
    // Values are matched by position, so their order must follow PPPPDIsplatilac.
    return PPPPDIsplatilac{p->pib, p->maticni, p->naziv, p->telefon, p->adresa};
}
