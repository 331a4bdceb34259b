#include "reports/qrcode.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <memory>
#include <qrencode.h>

std::optional<QrCode> QrCode::encode(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty())
        return std::nullopt;
    // 8-bit mode of the bytes as they are: a tag may hold any character. A tag beyond ASCII says that
    // its bytes are UTF-8 (ECI 26), since a reader otherwise takes them for ISO 8859-1.
    const std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, QR_ECLEVEL_M),
                                                                  &QRinput_free);
    if (!input)
        return std::nullopt;
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if ((!ascii && QRinput_appendECIheader(input.get(), 26) != 0) ||
        QRinput_append(input.get(), QR_MODE_8, static_cast<int>(bytes.size()),
                       reinterpret_cast<const unsigned char *>(bytes.constData())) != 0)
        return std::nullopt;
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeInput(input.get()), &QRcode_free);
    if (!code || code->width <= 0)
        return std::nullopt;
    const int size = code->width;
    QByteArray modules(qsizetype{size} * size, '\0');
    for (qsizetype i = 0; i < modules.size(); ++i)
        modules[i] = static_cast<char>(code->data[i] & 1); // the lowest bit is the module's colour
    return QrCode(size, std::move(modules));
}

QRectF paintQrCode(QPainter &painter, const QRectF &area, const QrCode &code)
{
    const qreal side = std::min(area.width(), area.height());
    const QRectF square(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    const qreal module = side / (code.size() + 2 * kQrQuietModules);
    const QPointF origin = square.topLeft() + QPointF(kQrQuietModules * module, kQrQuietModules * module);
    // One path of the dark runs of each row, filled once: squares drawn one by one leave hairlines
    // between them where a renderer antialiases their edges.
    QPainterPath dark;
    dark.setFillRule(Qt::WindingFill);
    for (int y = 0; y < code.size(); ++y) {
        for (int x = 0; x < code.size();) {
            if (!code.dark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < code.size() && code.dark(x, y))
                ++x;
            dark.addRect(
                QRectF(origin.x() + start * module, origin.y() + y * module, (x - start) * module, module));
        }
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillRect(square, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(dark, Qt::black);
    painter.restore();
    return square;
}
