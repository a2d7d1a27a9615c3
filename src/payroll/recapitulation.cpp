/*
 * Sums one month's calculation rows into a RecapSheet, a fixed set of named text boxes, and prints
 * that sheet as a one-page form. The three Pokazi functions differ in table, label and what they
 * do with the old amounts, and share sumMonth for the query and the additions. recapItems ties the
 * boxes to their table columns, so it steers the reset, the SELECT list, the reading of fields and
 * the sheet's set of names alike. The tax and total boxes are not computed here: they must be
 * filled in before StampajRekapitulaciju, which derives its conversion factors from them.
 */
#include "payroll/recapitulation.h"
#include "common/printing.h"
#include "common/printjob.h"
#include "db/radnici.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include <QtGui/QImage>
#include <stdexcept>

namespace {

// Boxes that sumMonth leaves untouched, its resets included. The names match those returned by
// recapitulationBoxes; one missing here would make RecapSheet::setText throw when that result is
// copied in. txtISplata is an amount box and differs only in its prefix from the label lblISplata.
const QStringList kRightBlock = {
    QStringLiteral("txtPZ"),       QStringLiteral("txtDPIO"),     QStringLiteral("txtDZO"),
    QStringLiteral("txtDNEZ"),     QStringLiteral("txtDUK"),      QStringLiteral("txtNeto"),
    QStringLiteral("txtBruto"),    QStringLiteral("txtObustave"), QStringLiteral("txtSolidarni"),
    QStringLiteral("txtISplata"),  QStringLiteral("txtDPIOF"),    QStringLiteral("txtDZOF"),
    QStringLiteral("txtDNEZF"),    QStringLiteral("txtDRO"),      QStringLiteral("txtDUKUF"),
    QStringLiteral("txtOBAVEZA"),
};
const QStringList kLabels = {QStringLiteral("lblRJ"), QStringLiteral("lblMesec"), QStringLiteral("lblGodina"),
                             QStringLiteral("lblISplata")};

// What happens to the amounts already on the sheet before a month is added. With 300 in a box and
// 1000 in the new rows, None gives 1300, Negate 700 and Zero 1000.
enum class Reset { None, Negate, Zero };

// Adds the month's rows of one table to the sheet. The boxes themselves are the accumulators: each
// step reads the text, adds the field and writes the text back, so a further call goes on from the
// previous result. An idRJ of 0 turns the unit filter off.
void sumMonth(Database& db, const CalcTable& table, int mesec, int godina, qint32 idRJ, Reset reset,
              const QString& label, RecapSheet& sheet)
{
    sheet.setText(QStringLiteral("lblISplata"), label);
    const auto& items = recapItems();
    if (reset != Reset::None) {
        for (const RecapItem& item : items) {
            const QString amount = QString::fromLatin1(item.amountBox);
            sheet.setText(amount, reset == Reset::Negate ? (-readMoney(sheet.text(amount))).toString()
                                                         : QStringLiteral("0"));
            // The hours start afresh too, so they are those of the final rows alone.
            if (item.hourBox)
                sheet.setText(QString::fromLatin1(item.hourBox), QStringLiteral("0"));
        }
        // Needed when no row matches: the loop below sets this box only after adding a row, so the
        // old total would otherwise stay.
        sheet.setText(QStringLiteral("txtSviSati"), QStringLiteral("0"));
    }

    // Workers by number, with id_rj as the only requested field, so front() below is the unit.
    // Loading them once spares a lookup query for each row.
    const QHash<qint64, std::vector<Field>> units = Radnici::poBroju(db, {QStringLiteral("id_rj")});
    // The select list is built in the order in which the loop below reads it: the worker number at
    // 0, then for each item its hours, if it has any, and its amount. The first item thus takes
    // fields 1 and 2. Changing one loop without the other would add figures to the wrong boxes.
    QStringList fields{table.column(SalaryColumn::ID_RADNIK)};
    for (const RecapItem& item : items) {
        if (item.hourField)
            fields << table.column(*item.hourField);
        fields << table.column(item.amountField);
    }
    // Table and column names come from the CalcTable and are joined into the text, since SQL
    // placeholders can stand only for values; month and year are bound.
    Recordset rs = db.openRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? ORDER BY rowid")
                                        .arg(fields.join(QStringLiteral(", ")), table.name(),
                                             table.column(SalaryColumn::MEsec), table.column(SalaryColumn::GODINA)),
                                    {mesec, godina});
    for (; !rs.eof(); rs.moveNext()) {
        const auto unit = units.constFind(rs.field(0).integer());
        // A row whose worker is not in the hash is left out of the sums, even when idRJ is 0.
        if (unit == units.cend())
            continue;
        // A worker without a unit counts only when idRJ is 0. The null test comes first so that an
        // empty unit is not compared as a number.
        if (idRJ != 0 && (unit->front().isNull() || unit->front().number() != double(idRJ)))
            continue;
        int f = 1;
        for (const RecapItem& item : items) {
            if (item.hourField) {
                const QString box = QString::fromLatin1(item.hourBox);
                sheet.setText(box, plainNumber(sheet.number(box) + rs.field(f++).number()));
            }
            const QString box = QString::fromLatin1(item.amountBox);
            sheet.setText(box, (readMoney(sheet.text(box)) + rs.field(f++).money()).toString());
        }
        // Worked out anew from the boxes, which already hold the running sums, and therefore
        // assigned, not added. Seven of the thirteen hour boxes count; night, Sunday, holiday and
        // standby hours stay out. With 160 in txtRadni_Sati, 8 in txtSatiProduzeni and 20 in
        // txtSatiNocni the total is 168.
        double sviSati = 0;
        for (const char* box : {"txtRadni_Sati", "txtSatiDezurstvo", "txtSatiProduzeni", "txtSatiBol65",
                                "txtSatiBol100", "txtSatiGod", "txtSAtiODsustvo"})
            sviSati += sheet.number(QString::fromLatin1(box));
        sheet.setText(QStringLiteral("txtSviSati"), plainNumber(sviSati));
    }
}

}  // namespace

// Built once, on the first call, and handed out by reference. hourBox and hourField have to be
// both set or both absent: sumMonth tests hourField before it uses hourBox, while the reset and
// names() test hourBox.
const std::vector<RecapItem>& recapItems()
{
    using S = SalaryColumn;
    // Box names do not follow the captions: the txtSatiNedelja pair is captioned "Praznik no}ni:"
    // and the txtSatiNedeljaStvarno pair "Rad nedeljom:". The printout labels them the same way,
    // so go by the caption when changing either.
    static const std::vector<RecapItem> items = {
        {"txtRadni_Sati", "txtOBruto", S::broj_sati, S::osnovna_bruto, "Broj sati:"},
        {"txtSatiNocni", "txtZNocni", S::nocni_rad_s, S::nocni_rad_i, "No}ni rad:"},
        {"txtSatiNedeljaStvarno", "txtZNEdeljaStvarno", S::rad_nedeljomstvarno_s, S::rad_nedeljomstvarno_i, "Rad nedeljom:"},
        {"txtsatiPraznik", "txtZPraznik", S::rad_na_praznik_s, S::rad_na_praznik_i, "Praznik dnevni:"},
        {"txtSatiNedelja", "txtZNedelja", S::rad_nedeljom_s, S::rad_nedeljom_i, "Praznik no}ni:"},
        {"txtSatiDezurstvo", "txtZDezurstvo", S::dezurstvo_s, S::dezurstvo_i, "De`urstvo:"},
        {"txtSatiProduzeni", "txtZProduzeni", S::produzeni_rad_s, S::produzeni_rad_i, "Prekovrem.rad:"},
        {"txtSatiPripravnostAktivna", "txtZPripravnostAktivna", S::pripravnostaktivna_s, S::pripravnostaktivna_i, "Akt.pripravnost:"},
        {"txtSatiPripravnost", "txtZPripravnost", S::pripravnost_s, S::pripravnost_i, "Pripravnost:"},
        {"txtSatiBol65", "txtBol65", S::bolovnje65_s, S::bolovnje65_i, "Bolovanje 65:"},
        {"txtSatiBol100", "txtBol100", S::bolovanje100_s, S::bolovanje100_i, "Bolovanje 100:"},
        {"txtSatiGod", "txtGod", S::godisnji_s, S::godisnji_i, "God. odmor:"},
        {"txtSAtiODsustvo", "txtZOdsustvo", S::placeno_odsustvo_s, S::placeno_odsustvo_i, "Pla}.odsustvo:"},
        {nullptr, "txtFiksna", std::nullopt, S::fiksna_plata, "Korekcija redovne zarade:"},
        {nullptr, "txtStimulacija", std::nullopt, S::stimulacije, "Stimulacije"},
        {nullptr, "txtUredba", std::nullopt, S::stimulacije_uredba, "Dodatak po uredbi"},
        {nullptr, "txtZMinuli", std::nullopt, S::minuli_rad, "Minuli rad"},
        {nullptr, "txtTopli", std::nullopt, S::topli_obrok, "Topli obrok:"},
        {nullptr, "txtRegres", std::nullopt, S::regres, "Regres:"},
        {nullptr, "txtOdvojeni", std::nullopt, S::odvojeni, "Naknada za specijal."},
    };
    return items;
}

// The list also defines which keys a sheet has, because the constructor inserts exactly these. It
// reads the two namespace-level lists above, so it must not be called while another source file's
// globals are still being initialised.
const QStringList& RecapSheet::names()
{
    static const QStringList all = [] {
        QStringList n = kLabels;
        for (const RecapItem& item : recapItems()) {
            if (item.hourBox)
                n << QString::fromLatin1(item.hourBox);
            n << QString::fromLatin1(item.amountBox);
        }
        n << QStringLiteral("txtSviSati") << kRightBlock;
        return n;
    }();
    return all;
}

RecapSheet::RecapSheet()
{
    // The prefix decides the starting text, so a new label needs a name beginning with lbl or it
    // would start as "0".
    for (const QString& name : names())
        texts_.insert(name, name.startsWith(QLatin1String("lbl")) ? QString() : QStringLiteral("0"));
    texts_[QStringLiteral("txtRadni_Sati")].clear();
    texts_[QStringLiteral("txtOBruto")].clear();
}

QString RecapSheet::text(const QString& name) const
{
    const auto it = texts_.constFind(name);
    if (it == texts_.cend())
        throw std::out_of_range("no recapitulation box " + name.toStdString());
    return *it;
}

// Replaces the text of an existing box and adds none. A plain operator[] would take a misspelt
// name as a new entry, and the figure would be lost without notice.
void RecapSheet::setText(const QString& name, const QString& text)
{
    const auto it = texts_.find(name);
    if (it == texts_.end())
        throw std::out_of_range("no recapitulation box " + name.toStdString());
    *it = text;
}

double RecapSheet::number(const QString& name) const
{
    return readNumber(text(name));
}

// Meant for a fresh sheet: nothing is reset, so a second call on the same sheet counts the month's
// rows twice.
void PokaziAkontaciju(Database& db, int mesec, int godina, qint32 idRJ, RecapSheet& sheet)
{
    sumMonth(db, akontacijaObracuniTable(), mesec, godina, idRJ, Reset::None, QStringLiteral("1. deo"), sheet);
}

// The sheet must hold the advance amounts at this point. Repeating the call undoes the
// subtraction: with an advance of 300 and a final 1000 the box shows 700 at first, then -700 +
// 1000 = 300.
void PokaziKonacni(Database& db, int mesec, int godina, qint32 idRJ, RecapSheet& sheet)
{
    sumMonth(db, obracuniTable(), mesec, godina, idRJ, Reset::Negate, QStringLiteral("2. deo"), sheet);
}

// Can be repeated or run after either of the others, since no item sum survives the reset; the
// right block still keeps its old values.
void PokaziKonacniKonacni(Database& db, int mesec, int godina, qint32 idRJ, RecapSheet& sheet)
{
    sumMonth(db, obracuniTable(), mesec, godina, idRJ, Reset::Zero, QStringLiteral("0. Kona~na"), sheet);
}

namespace {

// Column positions of the two page forms. The amount, hours and gross positions are the right
// edges of their columns; direktorX is the centre of the third signature.
struct Layout {
    bool bruto;
    double amountX, hoursX, grossX, gross2X, direktorX;

    // Each figure as wide as its column, from the end of the column left of
    // it; the caption up to the amounts' column.
    static constexpr double kAmountRoom = 26;
    // Captions start at x 5. With amountX 110 the room is 78, so a caption that fits ends by 83,
    // just short of 84, where the amounts' column begins.
    double captionRoom() const { return amountX - kAmountRoom - 6; }
    double room(double x) const
    {
        const double ends[] = {amountX - kAmountRoom, amountX, hoursX, grossX, gross2X};
        double before = ends[0];
        for (double end : ends)
            if (end < x - 0.01)
                before = end;
        return x - before - 1;
    }
};

// A quotient of two totals; 0 when the divisor is 0, so no column prints nan or inf.
double factor(double dividend, double divisor)
{
    return divisor == 0 ? 0.0 : dividend / divisor;
}

}  // namespace

// Takes its figures from the sheet and changes nothing in it. The factors need txtBruto, txtNeto
// and txtOBAVEZA filled in; with these at 0 the converted columns print zeros. txtDUK and txtDUKUF
// are not printed.
void StampajRekapitulaciju(const RecapSheet& sheet, int nacinObracuna, const std::optional<CompanyData>& podaci,
                           const QImage& logo)
{
    const Layout l = nacinObracuna == 0 ? Layout{true, 110, 145, 170, 195, 145}
                                        : Layout{false, 120, 170, 195, 0, 170};
    PrintJob job(QStringLiteral("Rekapitulacija isplate ") + sheet.text(QStringLiteral("lblMesec")) + QLatin1Char(' ')
                 + sheet.text(QStringLiteral("lblGodina")), kA4Portrait);
    Printer& printer = job.printer();

    job.letterhead(podaci, logo);

    // box gives a double for the ratios, boxM gives Money for figures that are printed or added
    // without a factor.
    auto box = [&sheet](const char* name) { return sheet.number(QString::fromLatin1(name)); };
    auto boxM = [&sheet](const char* name) { return readMoney(sheet.text(QString::fromLatin1(name))); };
    // The factors and the figures made with them are floating point, rounded
    // to money only for printing: ratios of two totals have no exact decimal.
    // A figure beyond the money range stops the printout, never prints as 0.
    const double k = factor(box("txtBruto"), box("txtNeto"));
    // f1 turns gross into net, k above turns net into gross, and f2 turns gross into the firm's
    // whole obligation. With gross 1000, net 700 and obligation 1150, a gross item of 100 prints
    // as 70, 100 and 115.
    const double f1 = factor(box("txtNeto"), box("txtBruto"));
    const double f2 = factor(box("txtOBAVEZA"), box("txtBruto"));
    auto product = [](double a, double f) { return Money::fromDouble(a * f); };

    printer.setFontName(QStringLiteral("yufuturao"));
    printer.setFontSize(16);
    // Centred over the rules from 5 to 200.
    const double titleRoom = 195;
    StampajUSirinu(QStringLiteral("Rekapitulacija isplate za mesec: ") + sheet.text(QStringLiteral("lblMesec"))
                       + QLatin1Char('/') + sheet.text(QStringLiteral("lblGodina")) + QStringLiteral("    ")
                       + sheet.text(QStringLiteral("lblISplata")),
                   105, 40, titleRoom, TextAnchor::Centre);
    printer.setFontSize(12);
    StampajUSirinu(sheet.text(QStringLiteral("lblRJ")), 105, 47, titleRoom, TextAnchor::Centre);
    printer.setDrawWidth(7);
    CrtajHorizontalu(5, 200, 54);

    // Draws the gross columns one size smaller and puts the size back to 10, which the rest of the
    // page body relies on.
    auto gross = [&printer](auto draw) {
        printer.setFontSize(9);
        draw();
        printer.setFontSize(10);
    };
    printer.setFontSize(10);
    StampajTekst(QStringLiteral("OPIS"), 5, 55);
    StampajDesno(QStringLiteral("IZNOS"), Money::fromDouble(l.amountX), 55);
    StampajDesno(QStringLiteral("^ASOVI"), Money::fromDouble(l.hoursX), 55);
    gross([&] {
        if (l.bruto) {
            StampajDesno(QStringLiteral("BRUTO"), Money::fromDouble(l.grossX), 55);
            StampajDesno(QStringLiteral("BRUTO2"), Money::fromDouble(l.gross2X), 55);
        } else {
            StampajDesno(QStringLiteral("Bruto"), Money::fromDouble(l.grossX), 55);
        }
    });
    CrtajHorizontalu(5, 200, 60);
    printer.setDrawWidth(3);

    // Each row takes 6. The two opening rows, 19 item rows and 11 total rows bring the last rule
    // to 253, and the signatures are fixed at 260, so there is space for just one more row.
    int y = 63;
    // Closes the row at the current y and steps down, so a row's texts and figures must be drawn
    // before it. A rule of 7 sets off the end of a block; the width goes back to 3 for the next
    // row.
    auto endRow = [&](int rule) {
        if (rule != 3)
            printer.setDrawWidth(rule);
        CrtajHorizontalu(5, 200, y + 4);
        printer.setDrawWidth(3);
        y += 6;
    };
    auto amount = [&](Money m, double x) { StampajIznosUSirinu(m, Money::fromDouble(x), y, 2, l.room(x)); };
    auto captionAt = [&](const QString& text) { StampajUSirinu(text, 5, y, l.captionRoom()); };

    printer.setFontBold(true);
    captionAt(QStringLiteral("UKUPNA NETO ZARADA"));
    amount(boxM("txtNeto"), l.amountX);
    // The hours pass through Money as well, because amount() takes nothing else.
    amount(boxM("txtSviSati"), l.hoursX);
    printer.setFontBold(false);
    endRow(3);
    StampajTekst(QStringLiteral("Broj zaposlenih"), 5, y);
    endRow(7);

    // a2 and h2 name a second amount and hour box added into the same row; null means there is
    // none. The captions are chosen by page form.
    struct ItemRow {
        const char* brutoCaption;
        const char* netoCaption;
        const char* a;
        const char* a2;
        const char* h;
        const char* h2;
        int rule;
    };
    static const ItemRow rows[] = {
        {"Osnovna NETO zarada", "Neto po vremenu", "txtOBruto", nullptr, "txtRadni_Sati", nullptr, 3},
        {"Neto no}ni rad", "Neto no}ni rad", "txtZNocni", nullptr, "txtSatiNocni", nullptr, 3},
        {"Neto rad nedeljom", "Neto rad nedeljom", "txtZNEdeljaStvarno", nullptr, "txtSatiNedeljaStvarno",
         nullptr, 3},
        {"Neto rad na praznik - dnevni", "Neto rad na praznik - dnevni", "txtZPraznik", nullptr,
         "txtsatiPraznik", nullptr, 3},
        {"Neto rad na praznik - no}ni", "Neto rad na praznik - no}ni", "txtZNedelja", nullptr, "txtSatiNedelja",
         nullptr, 3},
        {"Neto de`urstvo", "Neto de`urstvo", "txtZDezurstvo", nullptr, "txtSatiDezurstvo", nullptr, 3},
        {"Neto prekovremeni rad", "Neto prekovremeni rad", "txtZProduzeni", "txtZPripravnostAktivna",
         "txtSatiProduzeni", "txtSatiPripravnostAktivna", 3},
        {nullptr, "Neto dodatak na osnovnu zaradu po uredbi", "txtUredba", nullptr, nullptr, nullptr, 3},
        {"Neto pripravnost", "Neto pripravnost", "txtZPripravnost", nullptr, "txtSatiPripravnost", nullptr, 3},
        {"Neto bolovanje do 30 dana (65%)", "Neto bolovanje do 30 dana (65%)", "txtBol65", nullptr,
         "txtSatiBol65", nullptr, 3},
        {"Neto bolovanje do 30 dana (100%)", "Neto bolovanje do 30 dana (100%)", "txtBol100", nullptr,
         "txtSatiBol100", nullptr, 3},
        {"Neto godi{nji odmor", "Neto godi{nji odmor", "txtGod", nullptr, "txtSatiGod", nullptr, 3},
        {"Neto pla}eno odsustvo", "Neto pla}eno odsustvo", "txtZOdsustvo", nullptr, "txtSAtiODsustvo", nullptr,
         3},
        {"Neto korekcija red.zarade", "Neto korekcija red.zarade", "txtFiksna", nullptr, nullptr, nullptr, 3},
        {"Neto stimulacije", "Neto stimulacije", "txtStimulacija", nullptr, nullptr, nullptr, 3},
        {"Neto minuli rad", "Neto minuli rad", "txtZMinuli", nullptr, nullptr, nullptr, 3},
        {"Neto topli obrok", "Neto topli obrok", "txtTopli", nullptr, nullptr, nullptr, 3},
        {"Neto regres", "Neto regres", "txtRegres", nullptr, nullptr, nullptr, 3},
        {"Neto odvojeni `ivot", "Neto naknada za specijalizante", "txtOdvojeni", nullptr, nullptr, nullptr, 7},
    };
    for (const ItemRow& row : rows) {
        const char* caption = l.bruto ? row.brutoCaption : row.netoCaption;
        // txtUredba has no caption in the gross form. Its figures are left out but the row is
        // still ruled, so the rows below stand at the same height in both forms.
        if (!caption) {
            endRow(row.rule);
            continue;
        }
        captionAt(QString::fromLatin1(caption));
        const double a1 = box(row.a);
        const double a2 = row.a2 ? box(row.a2) : 0.0;
        const Money a = boxM(row.a) + (row.a2 ? boxM(row.a2) : Money());
        // In the gross form the boxes count as gross: f1 gives the net amount, and the stored
        // figure goes to the gross column. The two parts of a joined row are turned into money one
        // by one and then added, so the result can differ in the last digit from a single
        // conversion.
        if (l.bruto) {
            amount(row.a2 ? product(a1, f1) + product(a2, f1) : product(a1, f1), l.amountX);
        } else {
            amount(a, l.amountX);
        }
        if (row.h)
            amount(boxM(row.h) + (row.h2 ? boxM(row.h2) : Money()), l.hoursX);
        gross([&] {
            if (l.bruto) {
                amount(a, l.grossX);
                amount(product(a.toDouble(), f2), l.gross2X);
            } else {
                // In the net form the stored figure is already the net amount, and k raises it to
                // gross: 70 * 1000 / 700 = 100. A joined row is summed first and converted to
                // money once.
                amount(row.a2 ? Money::fromDouble(a1 * k + a2 * k) : product(a1, k), l.grossX);
            }
        });
        endRow(row.rule);
    }

    // hoursBox names a money box here, not hours: the employer's share stands in the hours column,
    // beside the employee's share under the amounts.
    struct TotalRow {
        const char* caption;
        const char* amountBox;
        const char* hoursBox;
        int rule;
        bool bold;
    };
    static const TotalRow totals[] = {
        {"UKUPNA BRUTO ZARADA", "txtBruto", nullptr, 3, true},
        {"Ukupna obaveza firme", "txtOBAVEZA", nullptr, 7, true},
        {"Porez na zarade", "txtPZ", nullptr, 3, false},
        {"Doprinosi PIO (zaposleni / poslodavac)", "txtDPIO", "txtDPIOF", 3, false},
        {"Doprinosi zdravstveno (zaposleni / poslodavac)", "txtDZO", "txtDZOF", 3, false},
        {"Doprinosi nezaposlenost (zaposleni / poslodavac)", "txtDNEZ", "txtDNEZF", 3, false},
        {"Dodatni doprinosi na teret poslodavca", nullptr, "txtDRO", 7, false},
        {"NETO", "txtNeto", nullptr, 7, false},
        {"Ukupno obustava", "txtObustave", nullptr, 7, false},
        {"Umanjenje neto zarada iznad 60000", "txtSolidarni", nullptr, 7, false},
        {"ZA ISPLATU", "txtISplata", nullptr, 7, true},
    };
    // These totals print as they stand on the sheet in both forms, with no factor applied.
    for (const TotalRow& row : totals) {
        printer.setFontBold(row.bold);
        captionAt(QString::fromLatin1(row.caption));
        if (row.amountBox)
            amount(boxM(row.amountBox), l.amountX);
        if (row.hoursBox)
            amount(boxM(row.hoursBox), l.hoursX);
        printer.setFontBold(false);
        endRow(row.rule);
    }

    printer.setFontSize(10);
    printer.setFontBold(false);
    // signatureRoom below is 40 in the gross form, from 145 - 103 less 2, and 65 in the net form,
    // from 170 - 103 less 2. Captions and lines share it.
    const QString line(28, QLatin1Char('_'));
    // Each signature as wide as the nearest two leave between them.
    const double signatureRoom = std::min(103.0 - 35.0, l.direktorX - 103.0) - 2;
    StampajUSirinu(QStringLiteral("Obra~unao:"), 35, 260, signatureRoom, TextAnchor::Centre);
    StampajUSirinu(QStringLiteral("[ef ra~unovodstva:"), 103, 260, signatureRoom, TextAnchor::Centre);
    StampajUSirinu(QStringLiteral("Direktor:"), Money::fromDouble(l.direktorX), 260, signatureRoom, TextAnchor::Centre);
    for (double x : {35.0, 103.0, l.direktorX})
        StampajUSirinu(line, Money::fromDouble(x), 275, signatureRoom, TextAnchor::Centre);
    // Reached only when nothing above has thrown.
    job.finish();
}
