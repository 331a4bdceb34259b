// The writer the kill test stops at random moments: it adds points to the register and records
// replacements, without end. After each commit it appends a line to a log and flushes it to disk, so
// that the test knows every change the register must hold: "A <tag>" for a point, "R <tag>" for a
// replacement.

#include "register/registerstore.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: test_register_writer REGISTER LOG\n");
        return 2;
    }
    const int log = ::open(QFile::encodeName(args[2]).constData(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (log < 0)
        return 2;
    const auto logLine = [log](const QString &line) {
        const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
        if (::write(log, bytes.constData(), static_cast<size_t>(bytes.size())) != bytes.size() ||
            ::fsync(log) != 0)
            std::exit(3);
    };
    try {
        RegisterStore store(args[1]);
        qsizetype next = store.pointCount();
        QRandomGenerator random(static_cast<quint32>(::getpid()));
        for (;;) {
            LubricationPoint p;
            p.tag = QStringLiteral("K-%1").arg(next++);
            p.area = QStringLiteral("Kill test");
            p.notes = QString(200, QLatin1Char('n')); // some bulk, so that kills land inside writes too
            p.setting = QStringLiteral("6");
            p.setDate = QDate(2025, 1, 1);
            p.running.months = 6;
            p.dueDate = dueDateOf(p.setDate, p.running);
            store.addPoint(p);
            logLine(QStringLiteral("A ") + p.tag);
            if (next % 2 == 0) {
                const QString tag = QStringLiteral("K-%1").arg(random.bounded(static_cast<int>(next)));
                LubricationPoint replaced = *store.pointByTag(tag);
                // A day of its own for each: a point has one entry a day.
                recordReplacement(replaced, QDate(2025, 2, 1).addDays(next), QStringLiteral("kill test"));
                store.addReplacement(replaced.id, replaced.history.back(), replaced.setDate,
                                     replaced.dueDate);
                logLine(QStringLiteral("R ") + tag);
            }
        }
    } catch (const RegisterError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
