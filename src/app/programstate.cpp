/*
 * Turns two optional records into typed program values and owns the one object that holds them
 * beside the open databases. The derivation touches no shared state: it returns a StartupValues,
 * which setStartupValues() then writes into that object. The firm paths are built anew at each
 * call from the folder, year and firm number, so these have to be set first.
 */
#include "app/programstate.h"

#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace {
// Tries the exact key, then scans for one that differs only in case; with no match the result is
// an invalid QVariant, which the helpers below read as 0 or as empty text.
QVariant field(const QVariantMap& record, const QString& name)
{
    const auto exact = record.constFind(name);
    if (exact != record.constEnd())
        return exact.value();
    for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

// Settings may be kept as text or as numbers; text is read leniently.
double numberField(const QVariantMap& record, const QString& name)
{
    const QVariant value = field(record, name);
    if (value.isNull())
        return 0;
    const int type = value.typeId();
    if (type == QMetaType::QString || type == QMetaType::QByteArray)
        return readNumber(value.toString());
    return value.toDouble();
}

QString trimmedText(const QVariantMap& record, const QString& name)
{
    return field(record, name).toString().trimmed();
}
}

StartupValues deriveStartupValues(const std::optional<QVariantMap>& postavke,
                                  const std::optional<QVariantMap>& podaci)
{
    StartupValues v;
    if (postavke) {
        const QVariantMap& p = *postavke;
        v.gBrutoOsnovna = numberField(p, "bruto_osnovna") != 0;
        v.gSolidarniPorez = numberField(p, "solidarni_porez") != 0;
        const double stimulacije = numberField(p, "stimulacije_uredba");
        if (stimulacije != 0)
            v.gStimulacijeUredba = Money::fromDouble(stimulacije);
        v.gUkupanMinuliRad = numberField(p, "ukupan_minuli_rad") != 0;
        // A value of 1 sets only gNacinObracuna, 2 sets both flags and 0 neither.
        const double nacin = numberField(p, "nacin_obracuna");
        v.gNacinObracuna = nacin != 0;
        v.gNacinObracuna2 = nacin == 2;
    }
    if (podaci) {
        v.gAdresaFirme = trimmedText(*podaci, "ADRESA") + ", " + trimmedText(*podaci, "grad");
        v.gPosebanKlijent = trimmedText(*podaci, "PIB") == QLatin1String("493817260");
    }
    return v;
}

// Defined here, where Database and Recordset are complete types, as the unique_ptr members need
// for deleting them.
ProgramState::ProgramState() = default;
ProgramState::~ProgramState() = default;

QString ProgramState::firmFolder() const
{
    QString root = gPutanja;
    if (!root.isEmpty() && !root.endsWith('/'))
        root += '/';
    // Root "data", year 2024 and firm 7 are looked up as data/G2024/f7.
    return findPath(root + "G" + QString::number(gGodina) + "/f" + QString::number(gIdFirme));
}

QString ProgramState::firmFile(const QString& name) const
{
    return findPath(firmFolder() + "/" + name);
}

void ProgramState::setStartupValues(const StartupValues& values)
{
    // The cast limits the assignment to the inherited start-up part; context, dialog answers and
    // open databases stay as they are.
    static_cast<StartupValues&>(*this) = values;
}

void ProgramState::closeDatabases()
{
    gParametri.reset();
    gPostavke.reset();
    gParametri2.reset();
    gBazaPlate.reset();
    gBazaPreduzeca.reset();
}

void ProgramState::reset()
{
    closeDatabases();
    static_cast<ProgramValues&>(*this) = ProgramValues();
}

ProgramState& programState()
{
    static ProgramState state;
    return state;
}
