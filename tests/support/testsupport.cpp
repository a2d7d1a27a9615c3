#include "testsupport.h"
#include "platform/clock.h"

void BaseFolderTest::SetUp()
{
    ASSERT_TRUE(base.isValid());
    qputenv("DRALEN_HOME", base.path().toUtf8());
    setMessageService(&ui);
    Clock::setFixed(QDateTime(QDate(2015, 3, 14), QTime(9, 26, 53)));
}

void BaseFolderTest::TearDown()
{
    setMessageService(nullptr);
    Clock::reset();
    qunsetenv("DRALEN_HOME");
}

QString BaseFolderTest::path(const QString& relative) const
{
    return base.filePath(relative);
}
