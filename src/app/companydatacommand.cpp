/*
 * Reads and writes a firm's company data as text lines of the form polje=vrednost. Both commands
 * first prepare the root folder and find the firm's year folder; `write` then checks the whole
 * input against the template's fields before it touches the firm's database, while `show` prints
 * what is stored. Values are Unicode in the text and are converted to the YU form for the database
 * and back again. Refusals along the way are thrown as StartupError with a text for the user.
 */
#include "app/companydatacommand.h"
#include "common/typedcodes.h"
#include "app/startup.h"
#include "common/identifiers.h"
#include "db/schema.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/yuascii.h"
#include <QtCore/QFileInfo>
#include <memory>

namespace CompanyDataCommand {
namespace {

// The firm's year folder; StartupError when the firm or the folder is not there.
QString firmFolder(const QString& root, const QString& firm, const QString& year)
{
    // A firm that is not a number leaves `known` false without opening firme.mdb, and so gets the
    // same error as a number that is not in the table.
    bool ok = false;
    const qint64 id = firm.toLongLong(&ok);
    bool known = false;
    if (ok) {
        const std::unique_ptr<Database> firme = Startup::openFirmeDatabase(findPath(root + QStringLiteral("firme.mdb")));
        known = firme->queryValue(QStringLiteral("SELECT COUNT(*) FROM firme WHERE ID_Firma = ?"), {id}).toLongLong() > 0;
    }
    if (!known)
        throw StartupError(QStringLiteral("Nepoznata firma ") + firm + QLatin1Char('!'));
    // Year 2024 and firm 12 give G2024/f12 under the root. A year that typedYear does not accept
    // gives an empty folder, and the error below then names no path.
    const std::optional<int> godina = typedYear(year);
    const QString folder = godina ? findPath(root + QStringLiteral("G") + QString::number(*godina)
                                             + QStringLiteral("/f") + QString::number(id))
                                  : QString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw StartupError(QStringLiteral("Firma ") + firm + QStringLiteral(" nema podatke za godinu ") + year
                           + (folder.isEmpty() ? QString() : QStringLiteral(" (ne postoji folder ") + folder
                                                                     + QLatin1Char(')'))
                           + QLatin1Char('!'));
    return folder;
}

// The order counts: the template folder is prepared inside a root that has been chosen and
// prepared already. `show` runs this too, so even reading may set up folders.
QString prepareRoot()
{
    const QString root = Startup::chooseRootFolder();
    Startup::prepareRootFolder(root);
    Startup::prepareTemplateFolder(root);
    return root;
}

// The names come from the template, not from the firm's database, so input can be checked even
// when the firm has no database yet.
QStringList templateFields(const QString& root)
{
    const std::unique_ptr<Database> sablon = Database::open(Schema::companyTemplatePath(root), true);
    return Podaci::fields(*sablon);
}

// Why a value of a checked field is refused; empty when it is taken.
QString refusal(const QString& field, const QString& value)
{
    // Field names are compared without regard to case. Fields other than these three are taken
    // with whatever value they have.
    if (field.compare(QLatin1String("PIB"), Qt::CaseInsensitive) == 0 && !isValidPib(value))
        return QStringLiteral("PIB mora imati 9 cifara, poslednja je kontrolna");
    if (field.compare(QLatin1String("maticni"), Qt::CaseInsensitive) == 0 && !isValidCompanyNumber(value))
        return QStringLiteral("mati~ni broj mora imati 8 cifara");
    if (field.compare(QLatin1String("ziroracun"), Qt::CaseInsensitive) == 0 && !bankAccountDigits(value))
        return QStringLiteral("ra~un mora imati 18 cifara (3-13-2) sa ispravnim kontrolnim brojem");
    return {};
}

}  // namespace

// Collects the errors of all lines instead of stopping at the first, so the user can correct the
// input in one go. A single error means that no values are returned. A field given twice is kept
// twice, in input order.
Podaci::Values parse(const QString& input, const QStringList& fields)
{
    Podaci::Values values;
    QStringList errors;
    const QStringList lines = input.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        // Blank lines are counted although they are skipped, so the number matches the line in the
        // user's own text.
        const QString where = QStringLiteral("Red ") + QString::number(i + 1);
        // The first = separates name and value, so a value may contain more of them: "naziv=A=B"
        // gives the name "naziv" and the value "A=B".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            errors.append(where + QStringLiteral(": nema znaka = (polje=vrednost)"));
            continue;
        }
        const QString name = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        const auto found = std::find_if(fields.begin(), fields.end(),
                                        [&](const QString& f) { return f.compare(name, Qt::CaseInsensitive) == 0; });
        if (found == fields.end()) {
            errors.append(where + QStringLiteral(", polje ") + name + QStringLiteral(": nepoznato polje"));
            continue;
        }
        if (const QString why = refusal(*found, value); !why.isEmpty()) {
            errors.append(where + QStringLiteral(", polje ") + *found + QStringLiteral(": ") + why);
            continue;
        }
        // The template's spelling of the name is kept, not the typed one. The conversion comes
        // after the checks, which work on the value as typed.
        values.append({*found, unicodeToYu(value)});
    }
    if (!errors.isEmpty())
        throw StartupError(errors.join(QLatin1Char('\n')) + QStringLiteral("\nNista nije upisano."));
    if (values.isEmpty())
        throw StartupError(QStringLiteral("Na ulazu nema nijednog polja (polje=vrednost). Nista nije upisano."));
    return values;
}

// The input is parsed before the database is looked for, so faulty input never leads to a new file
// in the firm's folder.
void write(const QString& firm, const QString& year, const QString& input)
{
    const QString root = prepareRoot();
    const QString folder = firmFolder(root, firm, year);
    const Podaci::Values values = parse(input, templateFields(root));

    QString file = findPath(folder + QStringLiteral("/tardralen.mdb"));
    // A firm without a database gets a copy of the template, and from here on the path returned by
    // the copy is used.
    if (!QFileInfo::exists(file))
        file = copyDatabase(Schema::companyTemplatePath(root), file, ExistingFile::Refuse);
    const std::unique_ptr<Database> preduzece = Database::open(file);
    const QStringList present = Podaci::fields(*preduzece);
    // An existing database may lack a field that the template has. All names are checked before
    // the write below, so a missing one stops the command while the table is still unchanged.
    for (const auto& [name, value] : values) {
        if (!present.contains(name, Qt::CaseInsensitive))
            throw StartupError(QStringLiteral("U bazi ") + file + QStringLiteral(" nema polja ") + name
                               + QStringLiteral(" u tabeli podaci! Nista nije upisano."));
    }
    Podaci::write(*preduzece, values);
}

QString show(const QString& firm, const QString& year)
{
    const QString root = prepareRoot();
    const QString file = findPath(firmFolder(root, firm, year) + QStringLiteral("/tardralen.mdb"));
    // Unlike `write`, a missing database is an error here and none is created.
    if (!QFileInfo::exists(file))
        throw StartupError(QStringLiteral("Firma nema bazu ") + file + QStringLiteral("!"));
    const std::unique_ptr<Database> preduzece = Database::open(file, true);
    QString lines;
    // The lines have the form that `parse` reads, in the order in which Podaci::read delivers the
    // fields.
    for (const auto& [name, value] : Podaci::read(*preduzece))
        lines += name + QLatin1Char('=') + yuToUnicode(value) + QLatin1Char('\n');
    return lines;
}

}  // namespace CompanyDataCommand
