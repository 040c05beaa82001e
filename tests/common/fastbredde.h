// Whether a font draws the forms' lists and the reports in columns: every character they use has
// one advance, and a line of them is that many advances wide. Measured, never taken from what the
// font says of itself, so that the tests hold under any font set.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <cmath>
#include <string>

namespace testhjelp {

// Digits, letters (also the Norwegian ones), the blank and the punctuation of the reports.
inline QString kolonnetegn() {
    return QString::fromUtf8(
        "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzÆØÅæøå.,:;-+*/()=%<>_");
}

// Empty when every character of `tegn` is as wide as the first and the whole text is their sum;
// otherwise what differs, for the failure message.
inline std::string ulikeBredder(const QFont& font, const QString& tegn = kolonnetegn()) {
    // Unrounded: a line on the screen is laid out from these, not from whole pixels.
    const QFontMetricsF fm(font);
    const qreal bredde = fm.horizontalAdvance(tegn.front());
    std::string ulike;
    for (const QChar c : tegn)
        if (const qreal b = fm.horizontalAdvance(c); std::abs(b - bredde) > 0.01)
            ulike += "'" + QString(c).toStdString() + "' " + std::to_string(b) + " ";
    if (const qreal hele = fm.horizontalAdvance(tegn); std::abs(hele - bredde * tegn.size()) >= 0.5)
        ulike += "line " + std::to_string(hele) + " ";
    if (!ulike.empty()) ulike += "against " + std::to_string(bredde);
    return ulike;
}

// A plain sans font draws a narrow letter narrower than a wide one.
inline bool proporsjonal(const QFont& font) {
    const QFontMetrics fm(font);
    return fm.horizontalAdvance(QLatin1Char('i')) < fm.horizontalAdvance(QLatin1Char('W'));
}

}  // namespace testhjelp
