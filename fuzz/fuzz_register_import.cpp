// Any bytes as a CSV file imported into the register, as the window and relubra-calc --import read one:
// the file is refused with a reason for every bad row and nothing to store, or every point it gives is
// one the register can hold (a tag, texts within their limits, a designation that does not contradict
// its bearing), and those points written out again read back as the same file.

#include "engine/designations.h"
#include "fuzz/fuzzsupport.h"
#include "register/pointcsv.h"
#include "register/pointfields.h"

#include <QDate>

namespace {

// A point the register holds already, so that rows updating a stored point are read too.
const QList<LubricationPoint> &storedPoints()
{
    static const QList<LubricationPoint> points = [] {
        LubricationPoint p;
        p.tag = QStringLiteral("P-1");
        p.area = QStringLiteral("Hall 2");
        p.designation = QStringLiteral("22220 E");
        p.input.Bore_mm = 100;
        p.input.D_mm = 180;
        p.input.B_mm = 46;
        p.notes = QStringLiteral("kept");
        recalculatePoint(p, QDate(2024, 2, 29), QLocale::c());
        return QList<LubricationPoint>{p};
    }();
    return points;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    useShippedLanguage();
    const QDate today(2025, 6, 1);
    const CsvPoints read = pointsFromCsv(fuzzBytes(data, size), today, QLocale::c(), storedPoints());
    if (!read.errors.isEmpty()) {
        if (!read.points.isEmpty())
            fuzzFail("a refused file still gives points");
        return 0;
    }
    for (const LubricationPoint &p : read.points) {
        if (p.tag.trimmed().isEmpty())
            fuzzFail("a point without a tag");
        if (const QStringList problems = pointTextProblems(p); !problems.isEmpty())
            fuzzFail("a text past its limit", problems.join(QStringLiteral("; ")));
        if (p.designation && findDesignation(*p.designation) && !designationFits(*p.designation, p.input))
            fuzzFail("a designation that contradicts its bearing", *p.designation);
        if (p.setDate.isValid() && (p.setDate.year() < 1990 || p.setDate > today.addYears(10)))
            fuzzFail("a set date out of range", p.setDate.toString(Qt::ISODate));
    }
    const QByteArray written = pointsAsCsv(read.points);
    const CsvPoints again = pointsFromCsv(written, today, QLocale::c(), storedPoints());
    if (!again.errors.isEmpty())
        fuzzFail("the export of what was read is refused", again.errors.front());
    if (pointsAsCsv(again.points) != written)
        fuzzFail("the export of what was read reads back otherwise");
    return 0;
}
