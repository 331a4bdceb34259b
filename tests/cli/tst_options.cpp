// relubra-calc's one list of options against what its manual page and its help say: an option the
// program takes and the page leaves out, or one the page names and the program does not take, fails.

#include "cli/options.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// The arguments of a roff macro line (".BR a " b" c"), quotes taken off.
QStringList macroArguments(const QString &line)
{
    QStringList arguments;
    static const QRegularExpression argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    for (const QRegularExpressionMatch &m : argument.globalMatch(line.section(u' ', 1)))
        arguments << (m.hasCaptured(1) ? m.captured(1) : m.captured(2));
    return arguments;
}

// The tags of a section of the manual page: the line after each .TP, up to the next section.
QStringList sectionTags(const QStringList &page, const QString &section)
{
    QStringList tags;
    bool inside = false;
    for (qsizetype i = 0; i < page.size(); ++i) {
        if (page[i].startsWith(QStringLiteral(".SH ")))
            inside = page[i] == QStringLiteral(".SH ") + section;
        else if (inside && page[i] == QStringLiteral(".TP") && i + 1 < page.size())
            tags << page[i + 1];
    }
    return tags;
}

QStringList manPage()
{
    QFile file(QStringLiteral(RELUBRA_MAN_PAGE));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n') : QStringList();
}

QSet<QString> listed(bool fields)
{
    QSet<QString> names;
    for (const CommandLineOption &option : commandLineOptions()) {
        if ((option.section == HelpSection::Fields) == fields)
            names << (fields ? option.name : QStringLiteral("--") + option.name);
    }
    return names;
}

// What one side names and the other does not, for the failure's message.
QString difference(const QSet<QString> &program, const QSet<QString> &page)
{
    QStringList onlyProgram = (program - page).values();
    QStringList onlyPage = (page - program).values();
    onlyProgram.sort();
    onlyPage.sort();
    return QStringLiteral("not on the manual page: %1; not taken by the program: %2")
        .arg(onlyProgram.join(u' '), onlyPage.join(u' '));
}

} // namespace

class TestOptions : public QObject
{
    Q_OBJECT

private slots:
    void manPageNamesEveryOption();
    void manPageNamesEveryFieldWithItsRange();
    void helpNamesEveryOption();
    void helpGivesEveryFieldItsRange();
};

// Every option the OPTIONS section's tags name, "\-\-route" among the words of "--register FILE --route".
void TestOptions::manPageNamesEveryOption()
{
    const QStringList page = manPage();
    QVERIFY2(!page.isEmpty(), RELUBRA_MAN_PAGE);
    QSet<QString> named;
    static const QRegularExpression option(QStringLiteral("\\\\-\\\\-((?:\\w|\\\\-)+)"));
    for (const QString &tag : sectionTags(page, QStringLiteral("OPTIONS"))) {
        for (const QRegularExpressionMatch &m : option.globalMatch(tag))
            named << QStringLiteral("--") + m.captured(1).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    }
    const QSet<QString> program = listed(false);
    QVERIFY2(named == program, qPrintable(difference(program, named)));
}

// The FIELDS section names each field in bold (".BR Type " (0..2), " Grease " (0..6)""); a range in the
// text after names is theirs, and must be the catalogue's.
void TestOptions::manPageNamesEveryFieldWithItsRange()
{
    QHash<QString, QString> ranges;
    for (const CommandLineOption &option : commandLineOptions())
        ranges.insert(option.name, option.valueName);
    QSet<QString> named;
    static const QRegularExpression range(QStringLiteral("\\((\\d+\\.\\.\\d+)\\)"));
    for (const QString &tag : sectionTags(manPage(), QStringLiteral("FIELDS"))) {
        QVERIFY2(tag.startsWith(QStringLiteral(".BR ")) || tag.startsWith(QStringLiteral(".B ")),
                 qPrintable(tag));
        const bool allBold = tag.startsWith(QStringLiteral(".B "));
        const QStringList arguments = macroArguments(tag);
        QStringList pending;
        for (qsizetype i = 0; i < arguments.size(); ++i) {
            if (allBold || i % 2 == 0) {
                named << arguments[i];
                pending << arguments[i];
            } else if (const QRegularExpressionMatch m = range.match(arguments[i]); m.hasMatch()) {
                for (const QString &name : std::as_const(pending))
                    QVERIFY2(ranges.value(name) == m.captured(1),
                             qPrintable(QStringLiteral("%1 %2 on the manual page, %3 in the catalogue")
                                            .arg(name, m.captured(1), ranges.value(name))));
                pending.clear();
            }
        }
    }
    const QSet<QString> program = listed(true);
    QVERIFY2(named == program, qPrintable(difference(program, named)));
}

// The help is written around the list, partly as prose: every option must still be named in it.
void TestOptions::helpNamesEveryOption()
{
    const QString help = helpText();
    for (const CommandLineOption &option : commandLineOptions()) {
        const QString name =
            option.section == HelpSection::Fields ? option.name : QStringLiteral("--") + option.name;
        const QRegularExpression word(
            QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(name)));
        QVERIFY2(help.contains(word), qPrintable(name));
    }
}

// The help's fields are prose ("Bore_mm, D_mm, B_mm 0..10000", "Type 0..2   bearing type"); each range it
// gives after names must be the catalogue's, and every field must have one.
void TestOptions::helpGivesEveryFieldItsRange()
{
    QHash<QString, QString> ranges;
    for (const CommandLineOption &option : commandLineOptions()) {
        if (option.field)
            ranges.insert(option.name, option.valueName);
    }
    QSet<QString> given;
    static const QRegularExpression stated(QStringLiteral("\\b(\\w+(?:, \\w+)*) (\\d+\\.\\.\\d+)"));
    for (const QRegularExpressionMatch &m : stated.globalMatch(helpText())) {
        for (const QString &name : m.captured(1).split(QStringLiteral(", "))) {
            if (!ranges.contains(name))
                continue;
            QVERIFY2(ranges.value(name) == m.captured(2),
                     qPrintable(QStringLiteral("%1 %2 in the help, %3 in the catalogue")
                                    .arg(name, m.captured(2), ranges.value(name))));
            given << name;
        }
    }
    const QList<QString> fields = ranges.keys();
    QCOMPARE(given, QSet<QString>(fields.begin(), fields.end()));
}

QTEST_GUILESS_MAIN(TestOptions)
#include "tst_options.moc"
