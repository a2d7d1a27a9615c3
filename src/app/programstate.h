#pragma once
// The program-wide values through which the windows share the working
// context, the open databases and settings, the flags derived from the
// settings, the answers of the shared dialogs and the windows that opened a
// dialog, picker or popup. One object for the whole run, reached through
// programState(); the names are the ones every window uses.
#include "platform/money.h"
#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <QtCore/QtGlobal>
#include <QtWidgets/QWidget>
#include <memory>
#include <optional>

class Database;
class Recordset;

// The values the main window derives at start-up from the first record of
// `postavke` and of the company data `podaci`.
struct StartupValues {
    bool gBrutoOsnovna = false;
    bool gSolidarniPorez = false;
    Money gStimulacijeUredba;
    bool gUkupanMinuliRad = false;
    bool gNacinObracuna = false;
    bool gNacinObracuna2 = false;
    QString gAdresaFirme;
    bool gPosebanKlijent = false;
};

// Field names are matched without regard to case; numbers are read leniently,
// so an empty or non-numeric field counts as 0. No record (std::nullopt)
// leaves the values at their start values. Throws std::overflow_error when
// `stimulacije_uredba` is outside the range of Money, as the load's step fails.
StartupValues deriveStartupValues(const std::optional<QVariantMap>& postavke,
                                  const std::optional<QVariantMap>& podaci);

// The plain values, kept apart from the open databases so that reset() can
// put them all back at once; the start-up values are derived at start-up.
struct ProgramValues : StartupValues {
    // Working context, written only by start-up.
    QString gPutanja;  // root data folder, with its trailing separator
    qint16 gGodina = 0;
    qint16 gPristup = 0;  // 0: every firm
    qint32 gIdFirme = 0;

    // Held in memory only, false at every start.
    bool gBezObustava = false;

    // The month dialog's last confirmed choice; gGodinaObracuna 0: cancelled.
    QString gMesecObracuna;
    qint16 gGodinaObracuna = 0;
    bool gKonacniObracun = false;

    // Answers of the shared dialogs.
    Money gUlazBroj;
    QString gUlazTekst;
    QDate gUlazDatum;
    qint16 gOdgovor = 0;

    // The windows that opened another window; a closed one reads as null.
    QPointer<QWidget> gPozivalacPopUp;
    QPointer<QWidget> gPozivalacRekapitulacije;
    QPointer<QWidget> gPozivalacTraziZaposlenog;
    QPointer<QWidget> gPozivalacZaposleni;
    QPointer<QWidget> gPozivalacObustaveKrediti;
    QPointer<QWidget> gPozivalacKrediti;

    // Picker switches.
    bool gIzborZaposleni = false;
    bool gIzborObustaveKrediti = false;

    // Handed from one window to the next.
    QString gPozivNaBroj;
    qint32 gVrstaIsplateRekapitulacije = 0;
    qint32 gVrstaIsplateDoprinosi = 0;  // 0: the accounts of parametri2
};

struct ProgramState : ProgramValues {
    ProgramState();
    ~ProgramState();
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    // Opened by the main window's load, closed by its unload. The databases
    // are declared first so that the records over them go first.
    std::unique_ptr<Database> gBazaPlate;
    std::unique_ptr<Database> gBazaPreduzeca;
    std::unique_ptr<Recordset> gParametri;
    std::unique_ptr<Recordset> gPostavke;
    std::unique_ptr<Recordset> gParametri2;

    // <gPutanja>G<gGodina>/f<gIdFirme>, existing parts found whatever their case.
    QString firmFolder() const;
    // A file of the firm folder, found whatever its case.
    QString firmFile(const QString& name) const;

    void setStartupValues(const StartupValues& values);
    // Closes the kept records, then the payroll and the company database.
    void closeDatabases();
    // Everything back to its start value (tests; the end of a run).
    void reset();
};

ProgramState& programState();
