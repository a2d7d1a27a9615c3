/*
 * Keeps a fixed table of twelve rows on compensation contributions and prints it as a landscape A4
 * form. The rows are built once, in the constructor, from kRedovi; a filler then sets the period
 * with PostaviNatpise and the values with PostaviCeliju or PostaviIznos, which accept just the
 * three compensation columns. cmdObracun_Click reads the company record and hands it to
 * stampajDoprinosiOD1 with the stored rows, month and year. Columns 5 and 7 steer the printout:
 * they say whether a description has a second line and what it reads.
 */
#include "returns/frmDoprinosiOD1.h"
#include "db/records.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "app/windowregistry.h"
#include "common/printing.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "platform/yuascii.h"
#include "returns/returnrows.h"
#include "returns/returnwidgets.h"
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace {

struct Kolona {
    const char* naslov;
    int sirina;
    bool desno;
};
// The position in this table is the column number used elsewhere: 2 to 4 take the values, 5 and 7
// carry the second description line. Moving an entry means changing celijaNaknade, redovi and the
// print loop as well.
const Kolona kKolone[frmDoprinosiOD1::kColumns] = {
    {"Red.br.", 900, false},  {"OPIS", 7400, false},   {"Naknade za porodiljsko", 1300, true},
    {"Naknade za bolovanje", 1300, true}, {"Naknade za invalidnost", 1300, true}, {"Dva reda", 1, false},
    {"Zakljucan", 1, false},  {"Drugi red", 1, false},
};

struct Red {
    const char* broj;
    const char* opis;
    const char* drugiRed;  // nullptr: one line
};
// Entry n is row n + 1 for callers, so the order is bound to kRedBroja and to the row numbers they
// pass: the count of receivers sits at index 1 and is row 2. The texts keep their YU-ASCII
// letters, as in obra~unati, and the printout uses them unconverted.
const Red kRedovi[frmDoprinosiOD1::kRows] = {
    {"I", "IZNOS NAKNADE ZARADE, OSNOVICE DOPRINOSA", "I OBRA^UN DOPRINOSA"},
    {"1.", "Broj zaposlenih", nullptr},
    {"2.", "Iznos naknade zarade - osnovica doprinosa", nullptr},
    {"3.", "Ukupno obra~unati doprinosi za uplatu", "(3.1+3.2)"},
    {"3.1.", "Na teret zaposlenih - primalaca naknade zarade", "(red.br. 3.1.1. do 3.1.3.)"},
    {"3.1.1.", "Za PIO", nullptr},
    {"3.1.2.", "Za zdravstveno osiguranje", nullptr},
    {"3.1.3.", "Za osiguranje za slu~aj nezaposlenosti", nullptr},
    {"3.2.", "Na teret isplatioca naknade zarade", " (red.br. 3.2.1. do 3.2.3.)"},
    {"3.2.1.", "Za PIO", nullptr},
    {"3.2.2.", "Za zdravstveno osiguranje", nullptr},
    {"3.2.3.", "Za osiguranje za slu~aj nezaposlenosti", nullptr},
};

// Row 2 counts the receivers; the other rows hold amounts.
constexpr int kRedBroja = 2;

std::vector<TextListColumn> kolone()
{
    std::vector<TextListColumn> list;
    for (const Kolona& k : kKolone)
        list.push_back({QString::fromLatin1(k.naslov), k.sirina, k.desno, k.sirina <= 1});
    return list;
}

std::vector<TextListRow> redovi()
{
    std::vector<TextListRow> list;
    for (const Red& r : kRedovi) {
        TextListRow row;
        // Makes all eight cells at once, so columns 2 to 4 exist but are empty; an empty one
        // prints nothing.
        row.cells.resize(frmDoprinosiOD1::kColumns);
        row.cells[0] = QString::fromLatin1(r.broj);
        row.cells[1] = QString::fromLatin1(r.opis);
        // True for I, 3., 3.1. and 3.2.; in the other eight rows columns 5 to 7 stay empty.
        if (r.drugiRed) {
            row.cells[5] = QStringLiteral("1");
            row.cells[6] = QStringLiteral("1");
            row.cells[7] = QString::fromLatin1(r.drugiRed);
        }
        list.push_back(std::move(row));
    }
    return list;
}

// A cell of one kind of compensation (columns 2 to 4) in rows 1 to 12.
bool celijaNaknade(int red, int kolona)
{
    return red >= 1 && red <= frmDoprinosiOD1::kRows && kolona >= 2 && kolona <= 4;
}

QLabel* valueLabel(const char* name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(screenFont(12));
    l->setTextFormat(Qt::PlainText);
    l->setMinimumWidth(px(2055));
    return l;
}

// The text helpers take positions as Money, so millimetres pass through this conversion; the Crtaj
// calls that draw rules take plain numbers.
Money mm(double value)
{
    return Money::fromDouble(value);
}

}  // namespace

frmDoprinosiOD1::frmDoprinosiOD1(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDoprinosiOD1"));
    setWindowTitle(QStringLiteral("Poreska prijava - Doprinosi OD1"));
    setFont(screenFont(9.75));

    cmdObracun = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), yuToUnicode(QStringLiteral("[tampaj")), this);
    cmdObracun->setObjectName(QStringLiteral("cmdObracun"));
    cmdIzlaz = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Izlaz"), this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    lblMesec = valueLabel("lblMesec", this);
    lblGodina = valueLabel("lblGodina", this);
    lblISplata = valueLabel("lblISplata", this);

    model_ = new ReturnRowsModel(kolone(), this);
    // From here on a filler can write cells at once. No later call rebuilds the rows, so a value
    // stays until it is overwritten.
    model_->setRows(redovi());
    listPP = ReturnWidgets::rowList(model_, this);
    // The description takes the room the amount columns leave, so all three
    // show whole within the window's width.
    listPP->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto* labels = new QGridLayout;
    labels->addWidget(caption(QStringLiteral("Mesec:"), this), 0, 0);
    labels->addWidget(lblMesec, 0, 1);
    labels->addWidget(caption(QStringLiteral("Godina:"), this), 1, 0);
    labels->addWidget(lblGodina, 1, 1);
    labels->addWidget(caption(QStringLiteral("Broj isplate:"), this), 2, 0);
    labels->addWidget(lblISplata, 2, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(labels);
    top->addStretch();
    top->addWidget(cmdObracun);
    top->addWidget(cmdIzlaz);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(listPP, 1);
    setFixedSize(px(14160), px(8115));

    connect(cmdObracun, &QPushButton::clicked, this, [this] { cmdObracun_Click(); });
    connect(cmdIzlaz, &QPushButton::clicked, this, [this] { WindowRegistry::closeChild(this); });
}

void frmDoprinosiOD1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WindowRegistry::fixChildBorder(this);
}

// The texts are also kept as given, because the printout takes them in YU-ASCII while the labels
// on screen show Unicode.
void frmDoprinosiOD1::PostaviNatpise(const QString& mesec, const QString& godina, const QString& isplata)
{
    m_mesec = mesec;
    m_godina = godina;
    m_isplata = isplata;
    lblMesec->setText(yuToUnicode(mesec));
    lblGodina->setText(yuToUnicode(godina));
    lblISplata->setText(yuToUnicode(isplata));
}

// A cell outside the twelve rows or the three value columns is ignored without a message, which
// keeps the descriptions and line flags as redovi built them. A count stays the text it came as;
// the other rows go through amountCell.
void frmDoprinosiOD1::PostaviCeliju(int red, int kolona, const QString& tekst)
{
    if (!celijaNaknade(red, kolona))
        return;
    model_->setCell(red - 1, kolona, red == kRedBroja ? ListCell(tekst) : amountCell(tekst));
}

// The count row takes the text path: an amount given for row 2 becomes plain text and meets the
// range check inside PostaviCeliju. Other rows are checked here and stored as Money, with no
// detour through text.
void frmDoprinosiOD1::PostaviIznos(int red, int kolona, Money iznos)
{
    if (red == kRedBroja)
        PostaviCeliju(red, kolona, plainNumber(iznos));
    else if (celijaNaknade(red, kolona))
        model_->setCell(red - 1, kolona, iznos);
}

QString frmDoprinosiOD1::celija(int red, int kolona) const
{
    return model_->cell(red - 1, kolona);
}

void frmDoprinosiOD1::cmdObracun_Click()
{
    try {
        // A closed company database and a missing record both leave podaci empty and end with the
        // same message; the form cannot be drawn without the record.
        Database* preduzece = bazaPreduzecaOtvorena() ? &bazaPreduzeca() : nullptr;
        const std::optional<CompanyData> podaci = preduzece ? readCompanyData(*preduzece) : std::nullopt;
        if (!podaci) {
            messages().message(QStringLiteral("Unesite podatke u bazu tarvelin!"), MessageIcon::Warning);
            return;
        }
        stampajDoprinosiOD1(*model_, m_mesec, m_godina, *podaci);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Greska kod stampanja obrasca PP OD-1!"), e);
    }
}

// Draws at fixed millimetre positions down to the table, whose height depends on its rows; what
// stands below is placed relative to dno. The drawing functions are not given the printer, so p
// serves for the font alone.
void stampajDoprinosiOD1(const ReturnRowsModel& redovi, const QString& mesec, const QString& godina,
                         const CompanyData& podaci)
{
    PrintJob job(QStringLiteral("Obrazac PP OD-1"), kA4Landscape);
    Printer& p = job.printer();
    p.setFontName(QStringLiteral("yuoptimar"));
    p.setFontSize(10);
    p.setFontBold(false);
    // Without a second argument the weight stays as last set, so the order of calls matters:
    // font(8) after font(6, false) prints light, while font(10, true) holds until a later call
    // names another weight.
    auto font = [&p](double size, std::optional<bool> bold = std::nullopt) {
        p.setFontSize(size);
        if (bold)
            p.setFontBold(*bold);
    };
    auto text = [](const QString& t, double x, double y) { StampajTekst(t, mm(x), mm(y)); };
    auto centre = [](const QString& t, double x, double y) { StampajCentrirano(t, mm(x), mm(y)); };
    // A text shrunk, where it is wider, to the room it has up to the next text or rule.
    auto within = [](const QString& t, double x, double y, double end) {
        // Leaves half a millimetre before the limit: a label from 6 to 35 gets 35 - 0.5 - 6 = 28.5
        // mm.
        StampajUSirinu(t, mm(x), mm(y), end - 0.5 - x);
    };
    auto S = [](const char* s) { return QString::fromLatin1(s); };

    // The two heading boxes.
    for (double y : {15.0, 48.0}) {
        CrtajHorizontalu(5, 120, y);
    }
    CrtajVertikalu(15, 48, 5);
    CrtajVertikalu(15, 48, 120);
    for (double y : {15.0, 48.0})
        CrtajHorizontalu(200, 275, y);
    CrtajVertikalu(15, 48, 200);
    CrtajVertikalu(15, 48, 275);

    font(8);
    StampajDesno(S("Obrazac PP OD-1"), mm(275), mm(10));
    within(S("ISPLATILAC:"), 6, 17, 35);
    within(S("SEDI[TE ISPLATIOCA:"), 6, 22, 35);
    within(S("PIB:"), 6, 27, 35);
    within(S("MATI^NI BROJ:"), 6, 32, 35);
    within(S("[IFRA DELATNOSTI:"), 6, 37, 35);
    font(10);
    within(podaci.naziv, 35, 16, 120);
    within(podaci.grad, 35, 21, 120);
    within(podaci.pib, 35, 26, 120);
    within(podaci.maticni, 35, 31, 120);
    within(podaci.sifra, 35, 36, 120);
    font(10, true);
    centre(S("REPUBLIKA SRBIJA"), 237, 16);
    centre(S("MINISTARSTVO FINANSIJA"), 237, 21);
    centre(S("-poreska uprava-"), 237, 29);
    centre(S("organizaciona jedinica"), 237, 34);
    font(8, false);
    centre(S("Potvrda o prijemu:"), 237, 43);
    // The title's lines centred over the table, from 5 to 275 at the most.
    font(14, true);
    StampajUSirinu(S("PORESKA PRIJAVA O OBRA^UNATIM I PLA]ENIM DOPRINOSIMA ZA OBAVEZNO SOCIJALNO OSIGURANJE NA"),
                   mm(144), mm(55), 270, TextAnchor::Centre);
    StampajUSirinu(S("NAKNADE ZARADA NA TERET DRUGIH ISPLATILACA ZA MESEC ") + trimBlanks(mesec)
                       + S(" (kona~na isplata/deo* _____) ") + trimBlanks(godina) + S(" godine"),
                   mm(144), mm(61), 270, TextAnchor::Centre);
    p.setFontBold(false);
    for (double y : {69.0, 91.0}) {
        CrtajHorizontalu(5, 135, y);
        CrtajHorizontalu(140, 235, y);
    }
    for (double x : {5.0, 135.0, 140.0, 235.0})
        CrtajVertikalu(69, 91, x);
    font(8, true);
    text(S("Isplatilac je:"), 10, 70);
    font(6, false);
    text(S("(zaokru`iti samo jedan od ponu|enih rednih brojeva)"), 10, 74);
    font(8);
    text(S("1. Pravno lice koje se ne finansira iz bud`eta"), 10, 78);
    text(S("2. Pravno lice koje se finansira iz bud`eta"), 10, 82);
    text(S("3. Strano predstavni{tvo"), 10, 86);
    text(S("4. Preduzetnik"), 80, 78);
    text(S("5. Fizi~ko lice"), 80, 82);
    font(8, true);
    text(S("Obra~un i pla}anje doprinosa vr{i se na isplatu:"), 145, 70);
    font(6, false);
    text(S("(zaokru`iti samo jedan od ponu|enih rednih brojeva)"), 145, 74);
    font(8);
    text(S("1. Naknade zarada zaposlenima"), 145, 78);
    within(S("2. Naknada zarada osniva~ima i ~lanovima preduze}a zaposlenim"), 145, 82, 235);
    text(S("   u svom preduze}u"), 145, 86);
    centre(S("Datum isplate:"), 260, 76);
    centre(S("_______________"), 260, 86);

    // The table.
    font(8, true);
    CrtajHorizontalu(5, 275, 93);
    centre(S("Redni"), 10, 100);
    centre(S("broj"), 10, 104);
    centre(S("OPIS"), 55, 100);
    centre(S("Naknada zarade za porodiljsko"), 125, 96);
    centre(S("odsustvo, odsustvo zbog nege deteta"), 125, 100);
    centre(S("i zbog posebne nege deteta"), 125, 104);
    centre(S("Naknada zarade zbog privremene"), 185, 96);
    centre(S("spre^enosti za rad"), 185, 100);
    centre(S("(bolovanje preko 30 dana)"), 185, 104);
    centre(S("Naknada zarade po osnovu"), 245, 96);
    centre(S("invalidnosti"), 245, 100);
    centre(S("(II i III kategorija)"), 245, 104);
    CrtajHorizontalu(5, 275, 108);

    // Starts one step early, since the loop advances before it draws: the first row lands at 109,
    // just under the rule at 108. A one-line row takes 4 mm and a two-line row 7, so twelve rows,
    // four of them with two lines, move y by 60 to 165.
    double y = 105;
    const double amountX[] = {140, 200, 260};
    for (int red = 0; red < redovi.rowCount(); ++red) {
        const bool dvaReda = readNumber(redovi.cell(red, 5)) == 1;
        y += 4;
        centre(redovi.cell(red, 0), 10, y);
        // The description up to the first amount's column.
        within(redovi.cell(red, 1), 17, y, 95);
        if (dvaReda)
            within(redovi.cell(red, 7), 17, y + 3, 95);
        // k runs over the value columns 2 to 4, printed at 140, 200 and 260; each position is 15
        // mm left of that column's right-hand rule at 155, 215 or 275.
        for (int k = 0; k < 3; ++k) {
            // An empty or blank cell prints nothing.
            if (!trimBlanks(redovi.cell(red, 2 + k)).isEmpty())
                StampajIznos(redovi.amount(red, 2 + k), mm(amountX[k]), mm(y), 2);
        }
        // Added after the amounts, which belong on the first line, and before the rule, which must
        // lie below the second. Row 1 prints at 109 and 112 and gets its rule at 116.
        if (dvaReda)
            y += 3;
        CrtajHorizontalu(5, 275, y + 4);
    }
    // Equals the height of the last rule. With the twelve rows y ends at 165 and dno is 169, so
    // the lowest footer line, at dno + 30, is at 199 and fits the 210 mm height of the page.
    const double dno = y + 4;
    // The vertical rules wait for the loop, because their lower end is known only now.
    for (double x : {5.0, 15.0, 95.0, 155.0, 215.0, 275.0})
        CrtajVertikalu(93, dno, x);

    // Wrapped within the table's width, above the signatures.
    StampajUProstor(S("* Ako se zarada/naknada ispla}uje u delovima, unosi se broj isplate zarade koja se ispla}uje "
                      "za mesec; ako je deo zarade koji se ispla}uje i kona~an obra~un za mesec treba podvu}i re~i "
                      "KONA^NA ISPLATA"),
                    mm(5), mm(dno), 270, 10);
    // The note above has 10 mm of height, so the footer starts at dno + 10; a taller note would
    // need a larger offset here.
    text(S("U_______________ dana:______________"), 5, dno + 10);
    centre(S("Da su iskazani podaci u ovoj poreskoj prijavi ta~ni tvrdi i overava:"), 150, dno + 10);
    centre(S("Poresku prijavu u Poreskoj upravi kontrolisali:"), 250, dno + 10);
    centre(S("PORESKU PRIJAVU POPUNIO:"), 120, dno + 20);
    centre(S("ODGOVORNO LICE ISPLATIOCA:"), 180, dno + 20);
    centre(S("M.P."), 150, dno + 25);
    centre(S("1._______________________________"), 250, dno + 20);
    const QString crta(28, QLatin1Char('_'));
    centre(crta, 120, dno + 30);
    centre(crta, 180, dno + 30);
    centre(S("2._______________________________"), 250, dno + 30);
    // Reached only when the whole page is drawn; an exception before it goes to the handler in
    // cmdObracun_Click.
    job.finish();
}
