#include "register/pointcsv.h"

#include "engine/inputcatalogue.h"
#include "text/csv.h"

#include <QHash>
#include <QSet>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

enum Column { kTag, kArea, kMachine, kDesignation, kUnits, kMethod, kCartridge, kSetDate, kNotes, kOther };

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QStringList header()
{
    QStringList names{QStringLiteral("Tag"), QStringLiteral("Area"), QStringLiteral("Machine"),
                      QStringLiteral("Designation")};
    for (const InputField &field : kInputFields)
        names << QLatin1String(field.name);
    names << QStringLiteral("Units") << QStringLiteral("Method") << QStringLiteral("Setting")
          << QStringLiteral("FeedRate_ml_per_day") << QStringLiteral("Cartridge_ml")
          << QStringLiteral("SetDate") << QStringLiteral("RunningMonths") << QStringLiteral("RunningDays")
          << QStringLiteral("DueDate") << QStringLiteral("Notes");
    return names;
}

QString number(double value)
{
    return QString::number(value, 'g', 10);
}

QString dateText(QDate date)
{
    return date.isValid() ? date.toString(kDateFormat) : QString();
}

} // namespace

QByteArray pointsAsCsv(const QList<LubricationPoint> &points)
{
    std::string out = header().join(QLatin1Char(',')).toStdString() + '\n';
    for (const LubricationPoint &p : points) {
        QStringList fields{p.tag, p.area, p.machine, p.designation.value_or(QString())};
        for (const InputField &field : kInputFields)
            fields << QString::number(field.get(p.input));
        fields << (p.input.Units == UnitSystem::Imperial ? QStringLiteral("Imperial") : QStringLiteral("SI"))
               << (p.input.Method == CalcMethod::V2 ? QStringLiteral("v2") : QStringLiteral("standard"))
               << p.setting << number(p.feedRateMl) << (p.cartridgeMl ? number(*p.cartridgeMl) : QString())
               << dateText(p.setDate) << QString::number(p.running.months) << QString::number(p.running.days)
               << dateText(p.dueDate) << p.notes;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                out += ',';
            appendCsvField(out, fields[i].toStdString());
        }
        out += '\n';
    }
    return QByteArray::fromStdString(out);
}

QList<QStringList> csvRecords(const QString &text, bool *unclosed)
{
    // The batch's reader, over the text in memory.
    QByteArray bytes = text.toUtf8();
    char none = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(
        fmemopen(bytes.isEmpty() ? &none : bytes.data(), static_cast<std::size_t>(bytes.size()), "r"),
        &std::fclose);
    QList<QStringList> records;
    *unclosed = false;
    if (!file)
        return records;
    CsvReader reader(file.get());
    std::vector<std::string> fields;
    while (reader.next(fields)) {
        QStringList record;
        for (const std::string &field : fields)
            record << QString::fromStdString(field);
        records << record;
        *unclosed = reader.unterminatedQuote();
    }
    return records;
}

CsvPoints pointsFromCsv(const QByteArray &bytes, QDate today, const QLocale &locale)
{
    CsvPoints result;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    bool unclosed = false;
    const QList<QStringList> records = csvRecords(text, &unclosed);
    if (records.isEmpty()) {
        result.errors << QStringLiteral("the file is empty: a header row is needed");
        return result;
    }

    // Columns by name, in any letter case; the ones that are only written (the setting, the feed rate,
    // the running time, the due date) are read past.
    const QHash<QString, Column> known{
        {QStringLiteral("tag"), kTag},
        {QStringLiteral("area"), kArea},
        {QStringLiteral("machine"), kMachine},
        {QStringLiteral("designation"), kDesignation},
        {QStringLiteral("units"), kUnits},
        {QStringLiteral("method"), kMethod},
        {QStringLiteral("cartridge_ml"), kCartridge},
        {QStringLiteral("setdate"), kSetDate},
        {QStringLiteral("notes"), kNotes},
    };
    const QSet<QString> derived{QStringLiteral("setting"), QStringLiteral("feedrate_ml_per_day"),
                                QStringLiteral("runningmonths"), QStringLiteral("runningdays"),
                                QStringLiteral("duedate")};
    const QStringList &names = records.front();
    QList<Column> columns;
    QList<const InputField *> inputs;
    bool hasTag = false;
    for (const QString &name : names) {
        const QString key = name.trimmed().toLower();
        const InputField *field = findInputField(key.toStdString());
        if (known.contains(key)) {
            columns << known.value(key);
            hasTag = hasTag || known.value(key) == kTag;
        } else if (field || derived.contains(key)) {
            columns << kOther;
        } else {
            result.errors << QStringLiteral("header: unknown column \"%1\"").arg(name);
            return result;
        }
        inputs << field;
    }
    if (!hasTag) {
        result.errors << QStringLiteral("header: no Tag column");
        return result;
    }

    QHash<QString, qsizetype> tags; // lower case -> row
    for (qsizetype r = 1; r < records.size(); ++r) {
        const QStringList &fields = records[r];
        const qsizetype row = r + 1; // as a spreadsheet counts, the header being row 1
        if (fields.size() == 1 && fields.front().isEmpty())
            continue; // a blank line
        QStringList problems;
        if (unclosed && r + 1 == records.size())
            problems << QStringLiteral("a quoted field is not closed");
        if (fields.size() != names.size()) {
            result.errors << QStringLiteral("row %1: %2 fields, the header has %3")
                                 .arg(row)
                                 .arg(fields.size())
                                 .arg(names.size());
            continue;
        }
        LubricationPoint p;
        QDate setDate = today;
        for (qsizetype c = 0; c < fields.size(); ++c) {
            const QString &value = fields[c];
            if (inputs[c]) {
                if (const auto error = setInputField(p.input, *inputs[c], value.trimmed().toStdString()))
                    problems << *error;
                continue;
            }
            switch (columns[c]) {
            case kTag:
                p.tag = value.trimmed();
                break;
            case kArea:
                p.area = value.trimmed();
                break;
            case kMachine:
                p.machine = value.trimmed();
                break;
            case kDesignation:
                if (!value.trimmed().isEmpty())
                    p.designation = value.trimmed();
                break;
            case kUnits:
                if (value.trimmed().compare(QStringLiteral("Imperial"), Qt::CaseInsensitive) == 0)
                    p.input.Units = UnitSystem::Imperial;
                else if (value.trimmed().compare(QStringLiteral("SI"), Qt::CaseInsensitive) != 0 &&
                         !value.trimmed().isEmpty())
                    problems << QStringLiteral("Units is SI or Imperial, not \"%1\"").arg(value);
                break;
            case kMethod:
                if (value.trimmed().compare(QStringLiteral("v2"), Qt::CaseInsensitive) == 0)
                    p.input.Method = CalcMethod::V2;
                else if (value.trimmed().compare(QStringLiteral("standard"), Qt::CaseInsensitive) != 0 &&
                         !value.trimmed().isEmpty())
                    problems << QStringLiteral("Method is standard or v2, not \"%1\"").arg(value);
                break;
            case kCartridge:
                if (!value.trimmed().isEmpty()) {
                    bool ok = false;
                    const double ml = value.trimmed().toDouble(&ok);
                    if (!ok || !(ml > 0) || ml > 1e6)
                        problems << QStringLiteral("Cartridge_ml is a volume in ml above 0, not \"%1\"")
                                        .arg(value);
                    else
                        p.cartridgeMl = ml;
                }
                break;
            case kSetDate:
                if (!value.trimmed().isEmpty()) {
                    setDate = QDate::fromString(value.trimmed(), kDateFormat);
                    if (!setDate.isValid())
                        problems << QStringLiteral("SetDate is a date as YYYY-MM-DD, not \"%1\"").arg(value);
                }
                break;
            case kNotes:
                p.notes = value;
                break;
            case kOther:
                break;
            }
        }
        if (p.tag.isEmpty())
            problems << QStringLiteral("no tag");
        else if (const auto first = tags.constFind(p.tag.toLower()); first != tags.cend())
            problems << QStringLiteral("the tag \"%1\" is also in row %2").arg(p.tag).arg(*first);
        else
            tags.insert(p.tag.toLower(), row);
        if (problems.isEmpty()) {
            if (const auto error = applyInputRules(p.input))
                problems << *error;
        }
        if (!problems.isEmpty()) {
            result.errors << QStringLiteral("row %1: %2").arg(row).arg(problems.join(QStringLiteral("; ")));
            continue;
        }
        recalculatePoint(p, setDate, locale);
        result.points << p;
    }
    if (!result.errors.isEmpty())
        result.points.clear();
    return result;
}
