#include "compensation/compensationwindows.h"
#include "app/windowregistry.h"
#include "compensation/frmBolovanje.h"
#include "compensation/frmObracunBolovanje.h"
#include "compensation/frmInvalidi.h"
#include "compensation/frmObracunInvaliidi.h"
#include "compensation/frmSpisakZaradaBol.h"
#include "compensation/frmSpisakZaradaInvalidi.h"
#include "common/numberbox.h"
#include "platform/messages.h"
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

void registerCompensationWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("frmBolovanje"), [] { return new frmBolovanje; });
    WindowRegistry::registerWindow(QStringLiteral("frmPorodiljsko"), [] { return new frmPorodiljsko; });
    WindowRegistry::registerWindow(kObracunBolovanjeWindow, [] { return new frmObracunBolovanje; });
    WindowRegistry::registerWindow(QStringLiteral("frmSpisakZaradaBol"), [] { return new frmSpisakZaradaBol; });
    WindowRegistry::registerWindow(QStringLiteral("frmInvalidi"), [] { return new frmInvalidi; });
    WindowRegistry::registerWindow(QStringLiteral("frmObracunInvaliidi"), [] { return new frmObracunInvaliidi; });
    WindowRegistry::registerWindow(QStringLiteral("frmSpisakZaradaInvalidi"), [] { return new frmSpisakZaradaInvalidi; });
}

bool chooserTaken(QComboBox* chooser, const QString& naziv, int min, int max, bool emptyToo)
{
    const QString typed = chooser->currentText();
    if ((emptyToo && typed.trimmed().isEmpty()) || chooser->findText(typed, Qt::MatchExactly) >= 0)
        return true;
    const QString refused = numberRefusal(typed, naziv, NumberRange::whole(min, max));
    if (refused.isEmpty())
        return true;
    messages().message(refused, MessageIcon::Warning);
    chooser->setFocus();
    if (QLineEdit* box = chooser->lineEdit())
        box->selectAll();
    return false;
}
