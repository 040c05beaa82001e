// Build-time tool: the programs' own pictures (the XPM icons of their resources) as PNG files at
// the sizes the desktop's icon theme looks for.
//   lag_ikoner OUTDIR SIZE...
// writes, for each size, OUTDIR/SIZExSIZE/apps/rokvan.png and rokvanreg.png, and the data file's
// type's icon OUTDIR/SIZExSIZE/mimetypes/application-x-rokvandata.png.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/resources.h"

namespace {

QImage bilde(const res::Icon* ikon) {
    if (!ikon || ikon->xpm.empty()) return {};
    std::vector<std::string> linjer(ikon->xpm.begin(), ikon->xpm.end());
    std::vector<const char*> xpm;
    for (const auto& l : linjer) xpm.push_back(l.c_str());
    return QImage(xpm.data());
}

bool lagre(const QImage& kilde, const QString& mappe, const QString& fil, int storrelse) {
    if (!QDir().mkpath(mappe)) return false;
    // Whole multiples of the 32-pixel picture stay sharp; the small sizes are smoothed down.
    const Qt::TransformationMode modus =
        storrelse % kilde.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    return kilde.scaled(storrelse, storrelse, Qt::KeepAspectRatio, modus)
        .save(mappe + "/" + fil, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "bruk: lag_ikoner UTMAPPE STØRRELSE...\n");
        return 2;
    }
    const QImage rokvan = bilde(res::rokvanBundle().findIcon("ICON_1"));
    QImage rokvanreg = bilde(res::rokvanregBundle().findIcon("ROKVAN"));
    if (rokvanreg.isNull()) rokvanreg = rokvan;  // the two programs may share one picture
    if (rokvan.isNull()) {
        std::fprintf(stderr, "lag_ikoner: the computation program has no icon\n");
        return 1;
    }
    const QString ut = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int s = std::atoi(argv[i]);
        if (s <= 0) {
            std::fprintf(stderr, "lag_ikoner: not a size: %s\n", argv[i]);
            return 2;
        }
        const QString mappe = ut + "/" + QString::number(s) + "x" + QString::number(s);
        if (!lagre(rokvan, mappe + "/apps", "rokvan.png", s) ||
            !lagre(rokvanreg, mappe + "/apps", "rokvanreg.png", s) ||
            !lagre(rokvan, mappe + "/mimetypes", "application-x-rokvandata.png", s)) {
            std::fprintf(stderr, "lag_ikoner: cannot write under %s\n", qPrintable(mappe));
            return 1;
        }
    }
    return 0;
}
