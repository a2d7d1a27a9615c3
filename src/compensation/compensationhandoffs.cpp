/*
 * Copies a finished compensation or disability listing into three tax returns: PPP-PD row by row,
 * PP OPJ and PP OD-1 from the totals. The compensation fillers read the rows, rates, totals and
 * labels that showCompensations leaves in the RunList, so that listing has to succeed first. The
 * disability fillers read a DisabilityShown instead. Both PP OPJ fillers write their own rows 2
 * and 4 and then finish through porezLines, while each PP OD-1 filler writes a single column of
 * the form.
 */
#include "compensation/compensationhandoffs.h"
#include "common/typedcodes.h"
#include "common/texthelpers.h"
#include "contracts/frmDoprinosiOD1.h"
#include "contracts/frmPPPPD.h"
#include "contracts/frmPorezNaZarade.h"
#include "db/radnici.h"
#include "payroll/runlist.h"
#include "payroll/runlistload.h"
#include "payroll/runlistppppd.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include <QtCore/QHash>

namespace {

// Pads with zeros and cuts to the last three digits: code 7 gives "0007" and then "007", while 70
// gives "070".
QString opstina(const QString& sifra)
{
    return (QStringLiteral("000") + QString::number(leadingCode(sifra))).right(3);
}

QString poreskoOslobodjenje(const QString& lblPO)
{
    return QStringLiteral("Poresko oslobo|enje od ") + lblPO.trimmed() + QStringLiteral(" dinara (~l 15a st.2 Zakona)");
}

// The descriptions of the tax lines and the labels; `porez` goes into the tax line.
void porezLines(PorezNaZaradeForm& form, const QString& lblPZ, const QString& porez, int n, const QString& mesec,
                const QString& godina)
{
    using C = PorezNaZaradeForm;
    // Reading the rate and printing it again gives rows 9 and 18 and the PZ label the same text,
    // however the list wrote it.
    const QString r = plainNumber(readNumber(lblPZ));
    form.setCell(9, C::Opis, QStringLiteral("Obra~unati porez na zarade zaposlenih (3+4) x ") + r + QStringLiteral("%"));
    form.setCell(9, C::Iznos, porez);
    form.setCell(18, C::Opis, QStringLiteral("Obra~unati i pla}eni porez na zarade za privremene  i povremene poslove (10 x ")
                                  + r + QStringLiteral("%)"));
    form.setCell(15, C::BrojZaposlenih, QString::number(n));
    form.setLabel(C::Label::Godina, godina);
    form.setLabel(C::Label::Mesec, mesec);
    form.setLabel(C::Label::ISplata, QStringLiteral("1"));
    form.setLabel(C::Label::PZ, r);
    // Comes last: the callers have filled rows 2 and 4 by now, and the lines above the rest. A new
    // cell or label belongs before this call.
    form.SaberiPZ();
}

}  // namespace

void fillCompensationPPPPD(const RunList& list, bool porodiljsko, double fiksniSati, Database& plate,
                           const PPPPDIsplatilac* isplatilac, PPPPDFiller& filler)
{
    const int mesec = leadingCode(list.lblMesec);
    const int godina = leadingCode(list.lblGodina);
    const QString fond = plainNumber(fiksniSati != 0 ? fiksniSati : double(mesecniFondSati(mesec, godina)));
    const QString dana = QString::number(VratiBrojDana(mesec, godina));
    const QString sifra = porodiljsko ? QStringLiteral("101206000") : QStringLiteral("101204000");
    // The order of these names fixes the indexes used below: value()[0] is JMBG, [1] Prezime, [2]
    // Ime, [3] sifra_opstine.
    const auto radnici = Radnici::poBroju(
        plate, {QStringLiteral("JMBG"), QStringLiteral("Prezime"), QStringLiteral("Ime"), QStringLiteral("sifra_opstine")});
    const RunListModel& rows = *list.listSpisak;
    filler.Isprazni();
    for (int i = 0; i < rows.rowCount(); ++i) {
        // Cell 0 is not set here. For an employee who is not found all 17 cells stay empty, yet
        // the row is still added, so the return keeps one row per listed row, in list order.
        ListCells c(17);
        const auto e = radnici.constFind(qint64(rows.code(i, 0)));
        if (e != radnici.cend()) {
            auto n = [&](int column) { return rows.amount(i, column); };
            // The list's own cell: an amount stays one, an empty cell empty.
            auto listed = [&](int column) { return rows.rows()[std::size_t(i)].cells[std::size_t(column)]; };
            c[1] = QStringLiteral("1");
            c[2] = e.value()[0].text();
            c[3] = e.value()[1].text();
            c[4] = e.value()[2].text();
            c[5] = opstina(e.value()[3].text());
            c[6] = sifra;
            // loadCompensationRows leaves column 5 empty. Where it reads as zero, the number of
            // days in the month is used.
            c[7] = readNumber(rows.cell(i, 5)) != 0 ? rows.cell(i, 5) : dana;
            c[8] = rows.cell(i, 43);
            c[9] = fond;
            c[10] = listed(27);
            // The tax base is gross less exemption, but zero when no tax was charged. Gross 50000
            // with exemption 15000 gives 35000 if column 28 holds tax, and 0 if it does not.
            c[11] = n(28) == Money() ? Money() : n(27) - n(41);
            c[12] = listed(28);
            c[13] = listed(27);
            // The return takes each contribution as one amount, so the employee's part (29 to 31)
            // is joined with the employer's part (33 to 35): 1400 and 1000 give 2400.
            c[14] = n(29) + n(33);
            c[15] = n(30) + n(34);
            c[16] = n(31) + n(35);
        }
        filler.DodajRed(c);
    }
    filler.PostaviPeriod(mesec, godina);
    if (isplatilac)
        filler.PostaviIsplatioca(*isplatilac);
    // Ticking has to follow the loop, when all rows have been added.
    filler.StiklirajSve();
    filler.PokaziOznaku(PPPPDFiller::Oznaka::Konacna);
}

void fillCompensationPorez(const RunList& list, PorezNaZaradeForm& form)
{
    using C = PorezNaZaradeForm;
    const RunListTotals& t = list.totals;
    const QString n = QString::number(list.listSpisak->rowCount());
    form.setCell(2, C::BrojZaposlenih, n);
    form.setCell(2, C::Iznos, plainNumber(t.txtBruto));
    form.setCell(4, C::Opis, poreskoOslobodjenje(plainNumber(list.rates.lblPO)));
    form.setCell(4, C::BrojZaposlenih, n);
    // This total was already rounded to a whole amount by saberiNaknade; the gross and the tax
    // were not.
    form.setCell(4, C::Iznos, plainNumber(t.txtZbirOSlobodjen));
    porezLines(form, list.rates.lblPZ, plainNumber(t.txtPZ), list.listSpisak->rowCount(), list.lblMesec, list.lblGodina);
}

void fillCompensationDoprinosi(const RunList& list, bool porodiljsko, DoprinosiOD1Filler& filler)
{
    // The two kinds share the form and differ in the column, so filling one leaves the other's
    // cells alone.
    const int k = porodiljsko ? 2 : 3;
    const RunListTotals& t = list.totals;
    // The sums first: one beyond the money range leaves the form as it was.
    const Money poslodavac = t.txtZDRF + t.txtPIOF + t.txtNEZF;
    const Money zaposleni = t.txtZDR + t.txtPIO + t.txtNEZ;
    const Money ukupno = zaposleni + poslodavac;
    filler.PostaviNatpise(list.lblMesec, list.lblGodina, QStringLiteral("1"));
    filler.PostaviCeliju(1, k, plainNumber(t.txtBruto));
    filler.PostaviCeliju(2, k, QString::number(list.listSpisak->rowCount()));
    filler.PostaviCeliju(3, k, plainNumber(t.txtBruto));
    filler.PostaviCeliju(6, k, plainNumber(t.txtPIO));
    filler.PostaviCeliju(7, k, plainNumber(t.txtZDR));
    filler.PostaviCeliju(8, k, plainNumber(t.txtNEZ));
    filler.PostaviCeliju(10, k, plainNumber(t.txtPIOF));
    filler.PostaviCeliju(11, k, plainNumber(t.txtZDRF));
    filler.PostaviCeliju(12, k, plainNumber(t.txtNEZF));
    // Row 9 is the sum of rows 10 to 12, row 5 the sum of rows 6 to 8, and row 4 is rows 5 and 9
    // together. Employee parts of 199 and employer parts of 151 give 350 in row 4.
    filler.PostaviCeliju(9, k, plainNumber(poslodavac));
    filler.PostaviCeliju(5, k, plainNumber(zaposleni));
    filler.PostaviCeliju(4, k, plainNumber(ukupno));
}

void fillDisabilityPorez(const DisabilityShown& list, PorezNaZaradeForm& form)
{
    using C = PorezNaZaradeForm;
    const int n = list.rows ? list.rows->rowCount() : 0;
    form.setCell(2, C::BrojZaposlenih, QString::number(n));
    // The disability list has no gross total, so it is built from net and tax and rounded once,
    // after adding: 40000.30 + 4000.40 = 44000.70 becomes 44001.
    form.setCell(2, C::Iznos, plainNumber((list.txtNeto + list.txtPorez).rounded(0)));
    // Row 4 gets its text here but no count or amount, unlike in fillCompensationPorez.
    form.setCell(4, C::Opis, poreskoOslobodjenje(list.lblPO));
    porezLines(form, list.lblPZ, plainNumber(list.txtPorez), n, list.mesec, list.godina);
}

void fillDisabilityDoprinosi(const DisabilityShown& list, DoprinosiOD1Filler& filler)
{
    // Only txtZO carries a contribution here, in row 11. The other parts and the employee sum in
    // row 5 are written as "0", so the sums in rows 9 and 4 both equal txtZO. Row 3 takes the net
    // total, and row 1 is not written.
    const QString zero = QStringLiteral("0");
    const QString zo = plainNumber(list.txtZO);
    filler.PostaviNatpise(list.mesec, list.godina, QStringLiteral("1"));
    filler.PostaviCeliju(2, 4, QString::number(list.rows ? list.rows->rowCount() : 0));
    filler.PostaviCeliju(3, 4, plainNumber(list.txtNeto));
    for (int red : {6, 7, 8, 10})
        filler.PostaviCeliju(red, 4, zero);
    filler.PostaviCeliju(11, 4, zo);
    filler.PostaviCeliju(12, 4, zero);
    filler.PostaviCeliju(9, 4, zo);
    filler.PostaviCeliju(5, 4, zero);
    filler.PostaviCeliju(4, 4, zo);
}
