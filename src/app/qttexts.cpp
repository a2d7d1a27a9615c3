/*
 * Gives Serbian wording for the texts that Qt's own widgets and dialogs show. A constant table
 * pairs a Qt context and English source text with a Serbian text in the stored form; the first
 * lookup turns the whole table into a hash of Unicode strings, and translate() answers from that
 * hash afterwards. A text that is not in the table yields a null string, so Qt goes on to other
 * translators or shows its own English.
 */
#include "app/qttexts.h"
#include "platform/yuascii.h"
#include <QtCore/QHash>

namespace {

// One table row. The context is the Qt class name under which the text is looked up, and it is
// part of the key because the same English text can occur in several classes: "Close" is listed
// for both QPlatformTheme and QMdiSubWindow, and each needs its own row.
struct Text {
    const char* context;
    // Has to equal Qt's text character for character, as the hash lookup is exact: "Open" and
    // "&Open" are separate rows, so are "All Files (*)" and "All files (*)", and "Show " keeps its
    // trailing blank. A source that differs in any way is simply not found, and the English text
    // stays on screen.
    const char* source;
    // Has to keep the marks of the source: Qt puts a name in place of %1, and the letter after &
    // becomes the keyboard shortcut, so within one menu these letters should differ.
    const char* serbian;  // stored form
};

// Key sequences ("Alt+Left") and the layout direction are left as they are:
// a translated key would no longer work.
constexpr Text kTexts[] = {
    // The standard buttons of QMessageBox, QDialogButtonBox and the dialogs built on them.
    {"QPlatformTheme", "OK", "U redu"},
    {"QPlatformTheme", "Save", "Sa~uvaj"},
    {"QPlatformTheme", "Save All", "Sa~uvaj sve"},
    {"QPlatformTheme", "Open", "Otvori"},
    {"QPlatformTheme", "&Yes", "&Da"},
    {"QPlatformTheme", "Yes to &All", "Da za &sve"},
    {"QPlatformTheme", "&No", "&Ne"},
    {"QPlatformTheme", "N&o to All", "N&e za sve"},
    {"QPlatformTheme", "Abort", "Prekini"},
    {"QPlatformTheme", "Retry", "Poku{aj ponovo"},
    {"QPlatformTheme", "Ignore", "Zanemari"},
    {"QPlatformTheme", "Close", "Zatvori"},
    {"QPlatformTheme", "Cancel", "Otka`i"},
    {"QPlatformTheme", "Discard", "Odbaci"},
    {"QPlatformTheme", "Help", "Pomo}"},
    {"QPlatformTheme", "Apply", "Primeni"},
    {"QPlatformTheme", "Reset", "Poni{ti"},
    {"QPlatformTheme", "Restore Defaults", "Vrati podrazumevano"},
    {"QMessageBox", "Show Details...", "Prika`i detalje..."},
    {"QMessageBox", "Hide Details...", "Sakrij detalje..."},

    // The file dialog.
    {"QFileDialog", "Look in:", "Tra`i u:"},
    {"QFileDialog", "Back", "Nazad"},
    {"QFileDialog", "Go back", "Idi nazad"},
    {"QFileDialog", "Forward", "Napred"},
    {"QFileDialog", "Go forward", "Idi napred"},
    {"QFileDialog", "Parent Directory", "Nadre|eni folder"},
    {"QFileDialog", "Go to the parent directory", "Idi u nadre|eni folder"},
    {"QFileDialog", "Create New Folder", "Novi folder"},
    {"QFileDialog", "Create a New Folder", "Napravi novi folder"},
    {"QFileDialog", "List View", "Lista"},
    {"QFileDialog", "Change to list view mode", "Prika`i kao listu"},
    {"QFileDialog", "Detail View", "Detalji"},
    {"QFileDialog", "Change to detail view mode", "Prika`i sa detaljima"},
    {"QFileDialog", "Sidebar", "Mesta"},
    {"QFileDialog", "List of places and bookmarks", "Mesta i obele`iva~i"},
    {"QFileDialog", "Files", "Fajlovi"},
    {"QFileDialog", "Files of type:", "Vrsta fajlova:"},
    {"QFileDialog", "File &name:", "&Ime fajla:"},
    {"QFileDialog", "Directory:", "Folder:"},
    {"QFileDialog", "Directories", "Folderi"},
    {"QFileDialog", "Find Directory", "Izbor foldera"},
    {"QFileDialog", "Save As", "Sa~uvaj kao"},
    {"QFileDialog", "Open", "Otvori"},
    {"QFileDialog", "&Open", "&Otvori"},
    {"QFileDialog", "&Save", "&Sa~uvaj"},
    {"QFileDialog", "&Choose", "&Izaberi"},
    {"QFileDialog", "All Files (*)", "Svi fajlovi (*)"},
    {"QFileDialog", "All files (*)", "Svi fajlovi (*)"},
    {"QFileDialog", "Show ", "Prika`i "},
    {"QFileDialog", "&Rename", "&Preimenuj"},
    {"QFileDialog", "&Delete", "O&bri{i"},
    {"QFileDialog", "Show &hidden files", "Prika`i &skrivene fajlove"},
    {"QFileDialog", "&New Folder", "&Novi folder"},
    {"QFileDialog", "New Folder", "Novi folder"},
    {"QFileDialog", "Recent Places", "Skora{nja mesta"},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nFolder nije prona|en.\nProverite ime foldera."},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFajl nije prona|en.\nProverite ime fajla."},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 ve} postoji.\nDa li `elite da ga zamenite?"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "'%1' je za{ti}en od upisa.\nDa li ipak `elite da ga obri{ete?"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Da li ste sigurni da `elite da obri{ete '%1'?"},
    {"QFileDialog", "Could not delete directory.", "Folder nije obrisan."},
    {"QFileSystemModel", "Name", "Ime"},
    {"QFileSystemModel", "Size", "Veli~ina"},
    {"QFileSystemModel", "Type", "Vrsta"},
    {"QFileSystemModel", "Date Modified", "Izmenjen"},
    {"QFileSystemModel", "Computer", "Ra~unar"},
    {"QFileSystemModel", "My Computer", "Ra~unar"},
    {"QAbstractFileIconProvider", "Drive", "Disk"},
    {"QAbstractFileIconProvider", "Folder", "Folder"},
    {"QAbstractFileIconProvider", "File", "Fajl"},
    {"QAbstractFileIconProvider", "%1 File", "%1 fajl"},

    // The context menus of the edit boxes and number boxes.
    {"QLineEdit", "&Undo", "&Poni{ti"},
    {"QLineEdit", "&Redo", "P&onovi"},
    {"QLineEdit", "Cu&t", "Ise&ci"},
    {"QLineEdit", "&Copy", "&Kopiraj"},
    {"QLineEdit", "&Paste", "&Nalepi"},
    {"QLineEdit", "Delete", "Obri{i"},
    {"QLineEdit", "Select All", "Izaberi sve"},
    {"QWidgetTextControl", "&Undo", "&Poni{ti"},
    {"QWidgetTextControl", "&Redo", "P&onovi"},
    {"QWidgetTextControl", "Cu&t", "Ise&ci"},
    {"QWidgetTextControl", "&Copy", "&Kopiraj"},
    {"QWidgetTextControl", "Copy &Link Location", "Kopiraj &adresu veze"},
    {"QWidgetTextControl", "&Paste", "&Nalepi"},
    {"QWidgetTextControl", "Delete", "Obri{i"},
    {"QWidgetTextControl", "Select All", "Izaberi sve"},
    {"QAbstractSpinBox", "&Select All", "&Izaberi sve"},
    {"QAbstractSpinBox", "&Step up", "&Pove}aj"},
    {"QAbstractSpinBox", "Step &down", "&Smanji"},

    // The menu and buttons of a child window's frame.
    {"QMdiSubWindow", "&Restore", "&Vrati"},
    {"QMdiSubWindow", "&Move", "&Pomeri"},
    {"QMdiSubWindow", "&Size", "Promeni &veli~inu"},
    {"QMdiSubWindow", "Mi&nimize", "Mi&nimizuj"},
    {"QMdiSubWindow", "Ma&ximize", "Ma&ksimizuj"},
    {"QMdiSubWindow", "Stay on &Top", "Uvek na &vrhu"},
    {"QMdiSubWindow", "&Close", "&Zatvori"},
    {"QMdiSubWindow", "Minimize", "Minimizuj"},
    {"QMdiSubWindow", "Maximize", "Maksimizuj"},
    {"QMdiSubWindow", "Restore Down", "Vrati"},
    {"QMdiSubWindow", "Restore", "Vrati"},
    {"QMdiSubWindow", "Close", "Zatvori"},
    {"QMdiSubWindow", "Help", "Pomo}"},
    {"QMdiSubWindow", "Menu", "Meni"},
    {"QMdiSubWindow", "Shade", "Skupi"},
    {"QMdiSubWindow", "Unshade", "Ra{iri"},
};

// The lookup table behind translate(), keyed by context, a newline and the source text. The
// reference stays valid until the static is destroyed at program exit.
const QHash<QString, QString>& shownTexts()
{
    // Built on the first call only, by running the lambda once; C++ guards the initialisation of a
    // local static, so two threads cannot both fill it. Later calls cost one hash lookup and no
    // conversion.
    static const QHash<QString, QString> texts = [] {
        QHash<QString, QString> h;
        // The newline keeps the two parts of the key apart. Some sources contain newlines
        // themselves, but no context does, so the first newline ends the context and two different
        // pairs cannot give the same key. A pair listed twice would keep the later row, since
        // insert() replaces the value. The Serbian text is converted here, so "Sa~uvaj" is stored
        // as "Sačuvaj".
        for (const Text& t : kTexts)
            h.insert(QString::fromLatin1(t.context) + QLatin1Char('\n') + QString::fromLatin1(t.source),
                     yuToUnicode(QString::fromLatin1(t.serbian)));
        return h;
    }();
    return texts;
}

}  // namespace

// The disambiguation and the count n are ignored: a row serves its source text whatever the
// disambiguation, and there are no plural forms. A text that needs either would have to get its
// own handling here, as the key holds neither.
QString SerbianQtTexts::translate(const char* context, const char* sourceText, const char* disambiguation,
                                  int n) const
{
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    // QString would turn a null pointer into an empty part of the key; returning early gives the
    // same null "not translated" answer without a lookup.
    if (!context || !sourceText)
        return {};
    // Built in the same order as the keys in shownTexts(); the table's contexts and sources are
    // plain ASCII, so reading them as Latin-1 there and the source as UTF-8 here gives equal
    // strings. For a missing key value() returns a null QString, which Qt takes as no translation.
    return shownTexts().value(QString::fromLatin1(context) + QLatin1Char('\n') + QString::fromUtf8(sourceText));
}
