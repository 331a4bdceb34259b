#pragma once

// QR codes for the labels and the calculation sheet, encoded by libqrencode and drawn here as vector
// squares, so that a printer of any resolution prints them sharp.

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

class QrCode
{
public:
    // The text as UTF-8 bytes at error correction level M (a label may be scuffed); none for an empty
    // text or one too long for any QR code.
    static std::optional<QrCode> encode(const QString &text);

    int size() const { return m_size; } // modules a side, without the quiet zone
    bool dark(int x, int y) const { return m_modules[y * m_size + x] != 0; }

private:
    QrCode(int size, QByteArray modules) : m_size(size), m_modules(std::move(modules)) {}

    int m_size = 0;
    QByteArray m_modules; // one byte a module, row by row
};

// The quiet zone a reader needs around the code, in modules.
inline constexpr int kQrQuietModules = 4;

// Draws code in black on white, quiet zone included, as the largest square that fits in area, centred.
// Returns the square drawn.
QRectF paintQrCode(QPainter &painter, const QRectF &area, const QrCode &code);
