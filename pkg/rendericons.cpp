// Writes the program icon into a hicolor icon theme tree, one PNG for each size the theme lists:
//
//   relubra-render-icons <theme folder> <icon name>
//
// The pictures come from the icon the window uses, so the menu and the window show the same drawing.

#include "assets/pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: relubra-render-icons <theme folder> <icon name>\n");
        return 2;
    }
    const QIcon icon = programIcon();
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args[1]).arg(side);
        const QString file = folder + u'/' + args[2] + QStringLiteral(".png");
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        if (!QDir().mkpath(folder) || image.size() != QSize(side, side) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "relubra-render-icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
