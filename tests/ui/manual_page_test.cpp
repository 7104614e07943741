// The manual ("Справка") tells of what the program reads as it reads it: every
// column of a links table, the keywords of a pattern file,
// the fetch's mirrors and the licences of the public data.

#include "network/link_table_columns.h"

#include <QFile>
#include <QTest>

namespace {

QString manualText()
{
    QFile file(QStringLiteral(TAV_SOURCE_DIR) + "help/manual_R.html");
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no manual");
    return QString::fromUtf8(file.readAll());
}

}  // namespace

class TManualPageTest : public QObject {
    Q_OBJECT

private slots:
    void everyColumnOfALinksTableIsDescribed()
    {
        const QString manual = manualText();
        for (const std::string& column : linkTableColumnNames())
            QVERIFY2(manual.contains(QStringLiteral("<code>%1</code>").arg(QString::fromStdString(column))),
                     column.c_str());
        for (const char* told : {"Обязателен", "Запас ниже, дБ", "Сохранить в сеть", "Добавить в сеть",
                                 "Сохранить как…", "Результаты CSV…", "tav-calc batch", "100 000",
                                 "десятичной запятой"})
            QVERIFY2(manual.contains(QString::fromUtf8(told)), told);
    }

    void thePatternFileFormatIsShownWithAnExample()
    {
        const QString manual = manualText();
        for (const char* told : {"HORIZONTAL 360", "VERTICAL 360", "GAIN", "дБд", "Антенны вне оси", "0,5 дБ",
                                 "link.dat.antennas", "Отмена"})
            QVERIFY2(manual.contains(QString::fromUtf8(told)), told);
    }

    void fetchingNamesTheMirrorsAndTheLicences()
    {
        const QString manual = manualText();
        for (const char* told : {"Зеркало рельефа", "Зеркало покрова", "--dem-url", "--landcover-url",
                                 "CC BY 4.0", "ATTRIBUTION.txt", "Airbus Defence and Space", "esa-worldcover"})
            QVERIFY2(manual.contains(QString::fromUtf8(told)), told);
    }
};

QTEST_MAIN(TManualPageTest)
#include "manual_page_test.moc"
