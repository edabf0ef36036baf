#include "runtime/ShownText.h"
#include "support/TestEnvironment.h"

using namespace Qt::StringLiterals;

// How an address or a title from a list or a page is shown wherever the program writes it.
class ShownTextTest : public QObject
{
    Q_OBJECT

private slots:
    void addressesShowWithoutTheirPasswords_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("user and password") << u"http://alice:topsecret9@host/page"_s << u"http://alice@host/page"_s;
        QTest::newRow("a password holding @") << u"https://alice:p@ss@host:8080/p"_s << u"https://alice@host:8080/p"_s;
        QTest::newRow("an empty password") << u"ftp://alice:@host/"_s << u"ftp://alice@host/"_s;
        QTest::newRow("a password alone") << u"http://:secret@host/"_s << u"http://@host/"_s;
        QTest::newRow("blanks around it") << u" http://a:b@h/ "_s << u" http://a@h/ "_s;
        QTest::newRow("a user alone") << u"http://alice@host/x"_s << u"http://alice@host/x"_s;
        QTest::newRow("an address in the query")
            << u"http://host/go?to=http://a:b@c/"_s << u"http://host/go?to=http://a:b@c/"_s;
        QTest::newRow("no scheme") << u"127.0.0.1:8080/a@b"_s << u"127.0.0.1:8080/a@b"_s;
        QTest::newRow("a host ended by a backslash") << u"http://h\\x:y@z"_s << u"http://h\\x:y@z"_s;
    }

    void addressesShowWithoutTheirPasswords()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        QCOMPARE(shownAddress(address), shown);
    }

    // Controls and the marks that turn text around are written out, so that a line reads as it is.
    void controlsAndDirectionMarksAreEscaped()
    {
        QCOMPARE(withControlsEscaped(u"a\nb\tc\x1b[2J"_s), u"a\\nb\\tc\\u001b[2J"_s);
        QCOMPARE(withControlsEscaped(u"invoice \u202Efdp.exe \u2066x\u2069"_s),
                 u"invoice \\u202efdp.exe \\u2066x\\u2069"_s);
        QCOMPARE(withControlsEscaped(u"Zürich – 東京"_s), u"Zürich – 東京"_s);
    }
};

QUILLBRAE_TEST_MAIN(ShownTextTest)
#include "test_shown_text.moc"
