#include "returns/returnwidgets.h"
#include "db/records.h"
#include "app/firmdatabases.h"
#include "app/programstate.h"
#include "app/screenstyle.h"
#include "platform/database.h"
#include "platform/yuascii.h"
#include "returns/returnrows.h"
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace ReturnWidgets {

namespace {
const char* const kStored = "storedText";
}

QLabel* valueLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(screenFont(12));
    label->setMinimumWidth(px(1500));
    return label;
}

QPushButton* button(const char* name, const QString& stored, QWidget* parent)
{
    auto* b = new QPushButton(yuToUnicode(stored), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setMinimumSize(px(1215), px(700));
    return b;
}

QTableView* rowList(ReturnRowsModel* model, QWidget* parent)
{
    QTableView* view = storedTextTable(QStringLiteral("listPP"), model, parent);
    view->horizontalHeader()->setStretchLastSection(false);
    return view;
}

QGridLayout* labelGrid(QLabel* mesec, QLabel* godina, QLabel* iSplata)
{
    auto* grid = new QGridLayout;
    QWidget* parent = mesec->parentWidget();
    grid->addWidget(caption(QStringLiteral("Mesec:"), parent), 0, 0);
    grid->addWidget(mesec, 0, 1);
    grid->addWidget(caption(QStringLiteral("Godina:"), parent), 1, 0);
    grid->addWidget(godina, 1, 1);
    grid->addWidget(caption(QStringLiteral("Broj isplate:"), parent), 2, 0);
    grid->addWidget(iSplata, 2, 1);
    return grid;
}

void setStoredText(QLabel* label, const QString& stored)
{
    label->setProperty(kStored, stored);
    label->setText(yuToUnicode(stored));
}

QString storedText(const QLabel* label)
{
    return label->property(kStored).toString();
}

std::optional<CompanyData> companyData()
{
    if (Database* preduzece = bazaPreduzecaOtvorena() ? &bazaPreduzeca() : nullptr)
        return readCompanyData(*preduzece);
    return std::nullopt;
}

}  // namespace ReturnWidgets
