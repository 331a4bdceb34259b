// Writes every picture of the program to PNG files in a folder, and a contact sheet of all of them at
// their real size over the backgrounds they are shown on, so that they can be looked at side by side.
//
//   relubra-picture-sheet <folder> [device pixel ratio]

#include "assets/pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Entry
{
    QString name;
    QPixmap pixmap;
    QColor background;
};

const QColor kWindow(0xED, 0xED, 0xED);
const QColor kFooter(0x00, 0x66, 0xCC);

std::vector<Entry> allPictures(qreal ratio)
{
    std::vector<Entry> entries;
    for (const int number : artworkNumbers())
        entries.push_back({QString::number(number), pictureByNumber(number, ratio), kWindow});
    for (int number = 1; number <= 14; ++number)
        entries.push_back({QString::number(number), pictureByNumber(number, ratio), kWindow});
    for (int number = 21; number <= 31; ++number)
        entries.push_back({QString::number(number), pictureByNumber(number, ratio), kWindow});
    for (int number = 151; number <= 190; ++number)
        entries.push_back({QString::number(number), pictureByNumber(number, ratio), kWindow});
    entries.push_back({QStringLiteral("footer-logo"), footerLogo(ratio), kFooter});
    entries.push_back({QStringLiteral("about-program"), aboutProgramPicture(ratio), Qt::white});
    entries.push_back({QStringLiteral("about-logo"), aboutLogo(ratio), Qt::white});
    entries.push_back({QStringLiteral("about-large"), aboutLargePicture(ratio), Qt::white});
    for (const int side : {16, 24, 32, 48, 64, 128, 256})
        entries.push_back({QStringLiteral("icon-%1").arg(side), programIcon().pixmap(side, side), kWindow});
    const QCursor cursor = questionCursor();
    entries.push_back({QStringLiteral("cursor"), cursor.pixmap(), Qt::white});
    entries.push_back({QStringLiteral("cursor-dark"), cursor.pixmap(), QColor(0x30, 0x30, 0x30)});
    return entries;
}

QImage contactSheet(const std::vector<Entry> &entries)
{
    const int width = 1100;
    const int gap = 12;
    const int labelHeight = 14;
    // Lay the pictures out in rows first to learn the sheet's height.
    std::vector<QPoint> places;
    int x = gap;
    int y = gap;
    int rowHeight = 0;
    for (const Entry &entry : entries) {
        const QSize size = entry.pixmap.deviceIndependentSize().toSize() + QSize(8, 8);
        if (x + size.width() > width - gap) {
            x = gap;
            y += rowHeight + labelHeight + gap;
            rowHeight = 0;
        }
        places.push_back(QPoint(x, y));
        x += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    QImage sheet(width, y + rowHeight + labelHeight + gap, QImage::Format_RGB32);
    sheet.fill(QColor(0xC8, 0xC8, 0xC8));
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry &entry = entries[i];
        const QSize size = entry.pixmap.deviceIndependentSize().toSize();
        painter.fillRect(QRect(places[i], size + QSize(8, 8)), entry.background);
        painter.drawPixmap(places[i] + QPoint(4, 4), entry.pixmap);
        painter.setPen(Qt::black);
        painter.drawText(places[i] + QPoint(0, size.height() + 8 + labelHeight - 3),
                         QStringLiteral("%1 %2×%3").arg(entry.name).arg(size.width()).arg(size.height()));
    }
    return sheet;
}

// The same pictures enlarged pixel for pixel, a few to a row, to judge small details.
QImage zoomSheet(const std::vector<Entry> &entries, const QStringList &names, int zoom, int perRow)
{
    const int gap = 10;
    int cellWidth = 0;
    int cellHeight = 0;
    std::vector<const Entry *> chosen;
    for (const QString &name : names) {
        for (const Entry &entry : entries) {
            if (entry.name == name) {
                chosen.push_back(&entry);
                cellWidth = std::max(cellWidth, entry.pixmap.width() * zoom);
                cellHeight = std::max(cellHeight, entry.pixmap.height() * zoom);
            }
        }
    }
    const int rows = (static_cast<int>(chosen.size()) + perRow - 1) / perRow;
    QImage sheet(gap + perRow * (cellWidth + gap), gap + rows * (cellHeight + gap), QImage::Format_RGB32);
    sheet.fill(QColor(0xC8, 0xC8, 0xC8));
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const QPoint place(gap + static_cast<int>(i % perRow) * (cellWidth + gap),
                           gap + static_cast<int>(i / perRow) * (cellHeight + gap));
        QImage image(chosen[i]->pixmap.size(), QImage::Format_RGB32);
        image.fill(chosen[i]->background);
        QPainter over(&image);
        QImage picture = chosen[i]->pixmap.toImage();
        picture.setDevicePixelRatio(1); // enlarge the real pixels, whatever the ratio they were drawn for
        over.drawImage(0, 0, picture);
        over.end();
        painter.drawImage(place,
                          image.scaled(image.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    return sheet;
}

QStringList numbers(int first, int last)
{
    QStringList names;
    for (int number = first; number <= last; ++number)
        names << QString::number(number);
    return names;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: relubra-picture-sheet <folder> [device pixel ratio]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const qreal ratio = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
    if (!folder.mkpath(QStringLiteral(".")) || ratio <= 0) {
        std::fprintf(stderr, "relubra-picture-sheet: cannot use %s\n", argv[1]);
        return 1;
    }
    const std::vector<Entry> entries = allPictures(ratio);
    for (const Entry &entry : entries)
        entry.pixmap.save(folder.filePath(entry.name + QStringLiteral(".png")));
    const QImage sheet = contactSheet(entries);
    sheet.save(folder.filePath(QStringLiteral("sheet.png")));
    sheet.scaled(sheet.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(folder.filePath(QStringLiteral("sheet-x2.png")));
    zoomSheet(entries, numbers(1, 14), 3, 4).save(folder.filePath(QStringLiteral("zoom-kgs.png")));
    zoomSheet(entries, numbers(21, 26), 3, 2).save(folder.filePath(QStringLiteral("zoom-kes-1.png")));
    zoomSheet(entries, numbers(27, 31), 3, 2).save(folder.filePath(QStringLiteral("zoom-kes-2.png")));
    zoomSheet(entries,
              {QStringLiteral("15"), QStringLiteral("16"), QStringLiteral("32"), QStringLiteral("33"),
               QStringLiteral("19"), QStringLiteral("20")},
              2, 3)
        .save(folder.filePath(QStringLiteral("zoom-lubricators.png")));
    zoomSheet(entries,
              {QStringLiteral("99"), QStringLiteral("footer-logo"), QStringLiteral("about-logo"),
               QStringLiteral("about-program"), QStringLiteral("icon-16"), QStringLiteral("icon-24"),
               QStringLiteral("cursor"), QStringLiteral("cursor-dark")},
              4, 4)
        .save(folder.filePath(QStringLiteral("zoom-small.png")));
    return 0;
}
